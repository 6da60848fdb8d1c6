/*
 * Reads flag and folder pairs in two passes: the first stores each folder under its flag, the
 * second checks that both came and start with a slash. The first problem found ends the parse with
 * its message in *error.
 */
#include "app/android/jni/AndroidArgs.h"

std::optional<AndroidArgs> parseAndroidArgs(const std::vector<std::string>& args,
                                            std::string* error) {
    AndroidArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        std::string* target = flag == "--resources" ? &out.resources
                              : flag == "--data"    ? &out.data
                                                    : nullptr;
        if (target == nullptr) {
            *error = "unknown argument '" + flag + "'";
            return std::nullopt;
        }
        // An empty folder is refused here, so an empty field in the second pass can only mean its
        // flag never came.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            *error = flag + " needs a folder";
            return std::nullopt;
        }
        *target = args[++i];
    }
    for (const auto& [flag, dir] :
         {std::pair{"--resources", &out.resources}, std::pair{"--data", &out.data}}) {
        if (dir->empty()) {
            *error = std::string("missing ") + flag;
            return std::nullopt;
        }
        if ((*dir)[0] != '/') {
            *error = std::string(flag) + " must be an absolute folder";
            return std::nullopt;
        }
    }
    return out;
}
