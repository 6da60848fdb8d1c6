// Story and help files through the story reader, then every page's texts with their line
// breaks, as the player shows them.

#include <cstdint>
#include <string>

#include "fuzz/FuzzKit.h"
#include "support/text/StoryFile.h"
#include "support/text/TranslateManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StoryFile story = StoryFile::parse(fuzzkit::text(data, size), "fuzz.plist");
    (void)TranslateManager::withLineBreaks(story.title);
    for (const StoryPage& page : story.pages) {
        if (page.text) (void)TranslateManager::withLineBreaks(*page.text);
    }
    return 0;
}
