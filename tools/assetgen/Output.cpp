/*
 * Turns finished pictures, samples and text into files, and packs many small pictures into one
 * sheet with a plist that describes it. The writers note each path in a list shared under a lock,
 * then write a temporary file beside the target and rename it. For a sheet, trimFrame sets a
 * frame's cut and stored size, packSheet gives the frames their places, and composeSheet and
 * sheetPlist read that one layout, so texture and description agree. sweepOutputs belongs after
 * the last writer: it compares this run's paths with the saved list of earlier ones and deletes
 * what is no longer made.
 */
#include "tools/assetgen/Output.h"

#include <jpeglib.h>
#include <lame/lame.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

namespace gen {

namespace fs = std::filesystem;

namespace {

// Guards the list below. It is held just for an append or a copy, so writers on different threads
// do not wait for each other's disk work.
std::mutex writtenMutex;
std::vector<std::string> written;

// The writers call this before they touch the disk, so a path counts as this run's output even
// when the write then fails, and sweepOutputs leaves an older file of that name in place. A path
// written twice is listed twice; the set in sweepOutputs merges the two.
void noteOutput(const std::string& path) {
    std::lock_guard<std::mutex> lock(writtenMutex);
    written.push_back(path);
}

}  // namespace

// A bare file name has no parent directory and needs nothing. A directory that already exists is
// no error, so the writers can call this for each file.
bool makeDirsFor(const std::string& path) {
    std::error_code ec;
    fs::path dir = fs::path(path).parent_path();
    if (dir.empty()) return true;
    fs::create_directories(dir, ec);
    return !ec;
}

// The old file keeps its name and content until the rename replaces it. The temporary name depends
// on the path alone, so two threads must not write the same path at once.
bool writeFile(const std::string& path, const std::string& data) {
    noteOutput(path);
    if (!makeDirsFor(path)) return false;
    std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream, which empties its buffer into the temporary file,
        // before the rename below.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

namespace {

// Straight-alpha RGBA rows of a premultiplied ARGB32 surface.
std::vector<uint8_t> rgbaRows(const art::Picture& pic) {
    // Cairo may hold back drawing, so the surface is flushed before its memory is read. The stride
    // is in bytes and can be larger than four times the width, so each source row starts from it,
    // while the output rows are packed tightly.
    cairo_surface_flush(pic.surface);
    const uint8_t* data = cairo_image_surface_get_data(pic.surface);
    int stride = cairo_image_surface_get_stride(pic.surface);
    std::vector<uint8_t> out(static_cast<size_t>(pic.w) * pic.h * 4);
    for (int y = 0; y < pic.h; ++y) {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* o = out.data() + static_cast<size_t>(y) * pic.w * 4;
        for (int x = 0; x < pic.w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Premultiplied channels are divided by alpha, with a / 2 added to round to nearest:
            // alpha 128 with red 64 gives (16320 + 64) / 128 = 128. Alpha 0 would divide by zero
            // and alpha 255 changes nothing, so both skip this. The cap at 255 catches a channel
            // larger than its alpha, which would otherwise wrap in the byte cast.
            if (a != 0 && a != 255) {
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            }
            o[4 * x] = static_cast<uint8_t>(r);
            o[4 * x + 1] = static_cast<uint8_t>(g);
            o[4 * x + 2] = static_cast<uint8_t>(b);
            o[4 * x + 3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

}  // namespace

// Stores the picture as 8-bit RGBA with straight alpha, which is what PNG expects, hence the
// detour through rgbaRows.
bool writePng(const art::Picture& pic, const std::string& path) {
    noteOutput(path);
    if (!makeDirsFor(path)) return false;
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    std::vector<uint8_t> rgba = rgbaRows(pic);
    png_init_io(png, f);
    png_set_compression_level(png, 6);
    // With several filters allowed, libpng chooses one of them for each row.
    png_set_filter(png, 0, PNG_FILTER_SUB | PNG_FILTER_UP | PNG_FILTER_PAETH);
    png_set_IHDR(png, info, pic.w, pic.h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < pic.h; ++y)
        png_write_row(png, rgba.data() + static_cast<size_t>(y) * pic.w * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing writes out what stdio still buffers, so a full disk may show up only here. The
    // rename therefore waits for a successful close, and the earlier file survives a failure.
    bool ok = std::fclose(f) == 0;
    std::error_code ec;
    if (ok) fs::rename(tmp, path, ec);
    return ok && !ec;
}

// For pictures without transparency: JPEG has no alpha, and the alpha that rgbaRows returns is
// dropped, so a half-transparent pixel would come out in its full straight colour.
bool writeJpeg(const art::Picture& pic, const std::string& path, int quality) {
    noteOutput(path);
    if (!makeDirsFor(path)) return false;
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(pic.w);
    cinfo.image_height = static_cast<JDIMENSION>(pic.h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so they are set after it, and the quality
    // after the defaults, which would otherwise overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> rgba = rgbaRows(pic);
    std::vector<uint8_t> row(static_cast<size_t>(pic.w) * 3);
    // jpeg_write_scanlines advances next_scanline itself, so the loop has no counter of its own.
    // One row buffer is enough because it is refilled before each call.
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = rgba.data() + static_cast<size_t>(cinfo.next_scanline) * pic.w * 4;
        for (int x = 0; x < pic.w; ++x)
            for (int c = 0; c < 3; ++c)
                row[3 * x + c] = src[4 * x + c];  // opaque picture
        JSAMPROW rp = row.data();
        jpeg_write_scanlines(&cinfo, &rp, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    bool ok = std::fclose(f) == 0;
    std::error_code ec;
    if (ok) fs::rename(tmp, path, ec);
    return ok && !ec;
}

// Encodes mono samples in memory and hands the result to writeFile, which notes the path and does
// the renaming. The encoder lock is held until that is done, and the path list's lock is taken
// inside it; nothing here takes them in the opposite order.
bool writeMp3(const Pcm& pcm, const std::string& path, int kbps) {
    // LAME keeps a few global tables; one encoder at a time is plenty fast here.
    static std::mutex lameMutex;
    std::lock_guard<std::mutex> lock(lameMutex);
    lame_t l = lame_init();
    if (!l) return false;
    lame_set_num_channels(l, 1);
    lame_set_mode(l, MONO);
    lame_set_in_samplerate(l, pcm.rate);
    // The output rate equals the input rate, so LAME does not resample.
    lame_set_out_samplerate(l, pcm.rate);
    lame_set_brate(l, kbps);
    lame_set_quality(l, 5);
    if (lame_init_params(l) < 0) {
        lame_close(l);
        return false;
    }
    // Samples are expected in -1 to 1 and clamped to it. Full scale becomes 32000, a little below
    // the 16-bit limit of 32767, so 0.5 becomes 16000 and an input of 1.7 becomes 32000 instead of
    // wrapping.
    std::vector<short> s16(pcm.samples.size());
    for (size_t i = 0; i < s16.size(); ++i)
        s16[i] =
            static_cast<short>(std::lround(std::clamp(pcm.samples[i], -1.0f, 1.0f) * 32000.0f));
    // LAME's worst case for one call is 1.25 bytes per sample plus 7200: 1000 samples reserve 8450
    // bytes.
    std::vector<unsigned char> buf(s16.size() * 5 / 4 + 7200);
    int n = lame_encode_buffer(l, s16.data(), nullptr, static_cast<int>(s16.size()), buf.data(),
                               static_cast<int>(buf.size()));
    if (n < 0) {
        lame_close(l);
        return false;
    }
    // The encoder keeps the last frames back until it is flushed. They go right after the first n
    // bytes, so only the rest of the buffer is offered, and the file is n + m bytes long.
    int m = lame_encode_flush(l, buf.data() + n, static_cast<int>(buf.size()) - n);
    lame_close(l);
    if (m < 0) return false;
    return writeFile(path,
                     std::string(reinterpret_cast<char*>(buf.data()), static_cast<size_t>(n + m)));
}

// Returns a copy made under the lock, so the caller can walk it while other threads still write.
std::vector<std::string> writtenPaths() {
    std::lock_guard<std::mutex> lock(writtenMutex);
    return written;
}

// Removes files that an earlier run listed and this one did not write, then saves the new list and
// returns how many were removed. With complete set, a path that has not been noted yet looks
// stale, so the writers must have finished first.
int sweepOutputs(const std::string& dir, bool complete) {
    fs::path root = fs::absolute(dir).lexically_normal();
    if (!root.has_filename()) root = root.parent_path();  // "out/" is "out"
    const fs::path listFile = root / kOutputList;
    // This run's files inside dir, relative to it.
    std::set<std::string> now;
    for (const std::string& p : writtenPaths()) {
        // Paths are compared in absolute, normalized form. With root /w/out, /w/out/a/b.png
        // becomes a/b.png and is kept, while /w/x.png becomes ../x.png and is left out, as is the
        // root itself, which becomes a single dot.
        const fs::path rel = fs::absolute(p).lexically_normal().lexically_relative(root);
        if (!rel.empty() && *rel.begin() != ".." && *rel.begin() != ".") now.insert(rel.string());
    }
    std::set<std::string> before;
    // Without a saved list, as on a first run, this set stays empty and nothing is removed.
    if (std::ifstream in(listFile); in)
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) before.insert(line);

    int removed = 0;
    std::set<std::string> keep = now;
    for (const std::string& name : before) {
        if (now.count(name)) continue;
        const fs::path rel = fs::path(name).lexically_normal();
        // Only names this generator could have written: inside dir, never the list itself.
        const bool inside = rel.is_relative() && !rel.empty() && *rel.begin() != ".." &&
                            *rel.begin() != "." && rel != kOutputList;
        // A name that fails the test is dropped from the new list too, and its file is not
        // touched.
        if (!inside) continue;
        if (!complete) {  // a failed run removes nothing and forgets nothing
            keep.insert(name);
            continue;
        }
        std::error_code ec;
        const fs::path file = root / rel;
        // The link test comes first because is_regular_file follows links and would miss one whose
        // target is gone; remove deletes the link and not its target. A directory stays where it
        // is. In that case, and when the file is already gone, the name is simply forgotten.
        if (fs::is_symlink(file, ec) || fs::is_regular_file(file, ec)) {
            if (fs::remove(file, ec)) {
                ++removed;
            } else {
                std::fprintf(stderr, "assetgen: cannot remove %s\n", file.c_str());
                // The name stays listed, so the next complete run tries again.
                keep.insert(name);
            }
        }
    }
    std::error_code ec;
    // A run that wrote nothing here and has nothing to remember does not create a list. An
    // existing list is still rewritten, even to an empty one.
    if (now.empty() && keep.empty() && !fs::exists(listFile, ec)) return removed;
    std::string list;
    for (const std::string& name : keep)
        list += name + "\n";
    fs::create_directories(root, ec);
    std::ofstream out(listFile, std::ios::binary | std::ios::trunc);
    out << list;
    if (!out) std::fprintf(stderr, "assetgen: cannot write %s\n", listFile.c_str());
    return removed;
}

namespace {

// One step of the skyline: from x, for w pixels, the strip is occupied down to y. The segments are
// kept sorted by x, do not overlap and together span the whole strip.
struct Seg {
    int x, y, w;
};

// Skyline bottom-left packing into a strip of the given width; returns the used height.
int skyline(std::vector<Placed>& frames, int width, int pad) {
    // Places the frames in the given order, each at the spot where its top edge lies highest. In a
    // strip 256 wide with pad 2, three frames of 100 x 50 take slots of 102 x 52: the first goes
    // to (1, 1), the second to (103, 1), and the third no longer fits beside them and goes to (1,
    // 53), for a used height of 104. Returns -1 when a frame with its padding is wider than the
    // strip.
    std::vector<Seg> segs{{0, 0, width}};
    int used = 0;
    for (auto& f : frames) {
        int rw = f.w + pad, rh = f.h + pad;
        if (rw > width) return -1;
        int bestY = 1 << 30, bestX = 0;
        size_t bestI = 0;
        // Tries the left end of each segment. The slot may span several segments and must lie
        // below the lowest of them, so y is their maximum. Starts run from left to right, so on
        // equal height the leftmost one stays, and the first start that overruns the strip ends
        // the search.
        for (size_t i = 0; i < segs.size(); ++i) {
            int x = segs[i].x;
            if (x + rw > width) break;
            int y = 0, covered = 0;
            for (size_t j = i; j < segs.size() && covered < rw; ++j) {
                y = std::max(y, segs[j].y);
                covered = segs[j].x + segs[j].w - x;
            }
            if (y < bestY || (y == bestY && x < bestX)) {
                bestY = y;
                bestX = x;
                bestI = i;
            }
        }
        if (bestY == (1 << 30)) return -1;
        // Half of the padding goes to the left and top of the frame, the rest to the right and
        // bottom.
        f.x = bestX + pad / 2;
        f.y = bestY + pad / 2;
        used = std::max(used, bestY + rh);
        // New segment, then cut the ones it covers.
        Seg n{bestX, bestY + rh, rw};
        std::vector<Seg> next;
        // Segments outside the slot pass unchanged, and of those it overlaps only the parts that
        // stick out survive. A 102 wide slot in the fresh 256 strip leaves the new step over 0 to
        // 102 and the old height from 102 on.
        for (size_t i = 0; i < segs.size(); ++i) {
            const Seg& s = segs[i];
            int s0 = s.x, s1 = s.x + s.w;
            if (i == bestI) next.push_back(n);
            if (s1 <= n.x || s0 >= n.x + n.w) {
                next.push_back(s);
                continue;
            }
            if (s0 < n.x) next.push_back({s0, s.y, n.x - s0});
            if (s1 > n.x + n.w) next.push_back({n.x + n.w, s.y, s1 - (n.x + n.w)});
        }
        std::sort(next.begin(), next.end(), [](const Seg& a, const Seg& b) { return a.x < b.x; });
        segs.clear();
        // Neighbours of equal height are joined, so a flat stretch stays one segment and the list
        // stays short.
        for (const auto& s : next) {
            if (!segs.empty() && segs.back().y == s.y && segs.back().x + segs.back().w == s.x)
                segs.back().w += s.w;
            else
                segs.push_back(s);
        }
    }
    return used;
}

}  // namespace

// Tries a range of sheet widths, packs a copy of the frames at each and keeps the best. Returns
// false when no width gives a height of at most 4096, and also for an empty list, whose area is 0.
bool packSheet(std::vector<Placed> frames, int pad, SheetLayout& out) {
    // Tall frames go first, which suits the skyline. The name as last key settles ties, so the
    // layout does not depend on the order in which the frames were added.
    std::sort(frames.begin(), frames.end(), [](const Placed& a, const Placed& b) {
        if (a.h != b.h) return a.h > b.h;
        if (a.w != b.w) return a.w > b.w;
        return a.name < b.name;
    });
    // The usual widths, and the widest frame with its padding, so that a column of
    // frames of one width (the world strips) packs without a mostly empty second column.
    std::vector<int> widths = {256, 512, 768, 1024, 1280, 1536, 1792, 2048, 2560, 3072, 3584, 4096};
    int widest = 0;
    for (const Placed& f : frames)
        widest = std::max(widest, f.w);
    // Rounded up to a multiple of 4, as the height is below: a widest frame of 301 with pad 2
    // gives 304.
    widths.push_back((widest + pad + 3) / 4 * 4);
    long bestArea = -1;
    for (int w : widths) {
        std::vector<Placed> trial = frames;
        int h = skyline(trial, w, pad);
        if (h < 0) continue;
        h = (h + 3) / 4 * 4;
        if (h > 4096) continue;
        long area = static_cast<long>(w) * h;
        // Prefer the smaller area; among near-equal ones, the squarer texture.
        bool better = bestArea < 0 || area < bestArea * 97 / 100 ||
                      (area <= bestArea * 103 / 100 &&
                       std::abs(std::log(double(w) / h)) <
                           std::abs(std::log(double(out.width) / out.height)));
        if (better) {
            bestArea = area;
            out.width = w;
            out.height = h;
            out.frames = std::move(trial);
        }
    }
    return bestArea > 0;
}

// Finds the box of pixels with any alpha and stores its corner and size in the frame; the picture
// itself is not changed. A 100 x 100 picture drawn on x 20 to 59 and y 30 to 49 gets the cut (19,
// 29) and the size 42 x 22. It must run before packSheet, which packs by w and h.
void trimFrame(Placed& f) {
    const art::Picture& pic = *f.pic;
    cairo_surface_flush(pic.surface);
    const uint8_t* data = cairo_image_surface_get_data(pic.surface);
    const int stride = cairo_image_surface_get_stride(pic.surface);
    auto alpha = [&](int x, int y) {
        return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x] >> 24;
    };
    int x0 = pic.w, y0 = pic.h, x1 = -1, y1 = -1;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            if (alpha(x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                // Rows are visited from top to bottom, so the latest hit is the lowest and needs
                // no max.
                y1 = y;
            }
    // The margin step below still applies, so an empty picture of at least 2 x 2 ends up as a 2 x
    // 2 part.
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // nothing drawn: keep one transparent pixel
    // One transparent pixel stays around the drawing, so a scaled or filtered sprite fades
    // out at its edge as it did before the cut.
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(pic.w - 1, x1 + 1);
    y1 = std::min(pic.h - 1, y1 + 1);
    f.cutX = x0;
    f.cutY = y0;
    f.w = x1 - x0 + 1;
    f.h = y1 - y0 + 1;
}

// The share of the sheet covered by stored frames, with padding counted as waste: two frames of
// 100 x 50 on a 256 x 52 sheet give about 0.75. A layout without area gives 0 instead of a
// division by zero.
double sheetFill(const SheetLayout& layout) {
    double used = 0;
    for (const auto& f : layout.frames)
        used += static_cast<double>(f.w) * f.h;
    double area = static_cast<double>(layout.width) * layout.height;
    return area > 0 ? used / area : 0;
}

// Copies the stored part of each frame to its place, then repeats its border pixels one pixel
// outward, so that filtering at the edge does not pick up the empty gap. The ring needs a pad of
// at least 2; with less it would overwrite neighbouring frames. The pictures behind the layout
// must still exist.
art::Picture composeSheet(const SheetLayout& layout) {
    art::Picture sheet(layout.width, layout.height);
    cairo_t* cr = cairo_create(sheet.surface);
    // SOURCE replaces the pixels, alpha included, instead of blending them with the sheet.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const auto& f : layout.frames) {
        // Shifting by the cut puts picture pixel (cutX, cutY) on (f.x, f.y), and the rectangle
        // keeps the trimmed-off rest out of the sheet.
        cairo_set_source_surface(cr, f.pic->surface, f.x - f.cutX, f.y - f.cutY);
        cairo_rectangle(cr, f.x, f.y, f.w, f.h);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Cairo has to finish its drawing before the memory is changed directly, and has to be told
    // afterwards with mark_dirty.
    cairo_surface_flush(sheet.surface);
    uint8_t* data = cairo_image_surface_get_data(sheet.surface);
    int stride = cairo_image_surface_get_stride(sheet.surface);
    auto px = [&](int x, int y) -> uint32_t& {
        return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
    };
    for (const auto& f : layout.frames) {
        int x0 = f.x, y0 = f.y, x1 = f.x + f.w - 1, y1 = f.y + f.h - 1;
        for (int x = x0; x <= x1; ++x) {
            if (y0 > 0) px(x, y0 - 1) = px(x, y0);
            if (y1 + 1 < layout.height) px(x, y1 + 1) = px(x, y1);
        }
        // The rows run one past the frame at both ends, with the source row clamped into it, so
        // the four corners of the ring are filled as well.
        for (int y = std::max(0, y0 - 1); y <= std::min(layout.height - 1, y1 + 1); ++y) {
            int sy = std::clamp(y, y0, y1);
            if (x0 > 0) px(x0 - 1, y) = px(x0, sy);
            if (x1 + 1 < layout.width) px(x1 + 1, y) = px(x1, sy);
        }
    }
    cairo_surface_mark_dirty(sheet.surface);
    return sheet;
}

// Names are escaped for XML, and the entries are sorted by name, so their order does not depend on
// the packing.
std::string sheetPlist(const SheetLayout& layout, const std::string& textureFileName) {
    auto esc = [](const std::string& s) {
        std::string o;
        for (char c : s) {
            if (c == '&')
                o += "&amp;";
            else if (c == '<')
                o += "&lt;";
            else if (c == '>')
                o += "&gt;";
            else
                o += c;
        }
        return o;
    };
    std::vector<const Placed*> sorted;
    for (const auto& f : layout.frames)
        sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    // The offset moves the stored part's centre from the picture's centre, y up; it is a
    // whole or half pixel, written exactly so the part lands on whole pixels.
    auto half = [](int twice) {
        char t[32];
        std::snprintf(t, sizeof t, "%g", twice / 2.0);
        return std::string(t);
    };
    for (const auto* f : sorted) {
        // Works on doubled values to stay in integers. For the 42 x 22 part cut at (19, 29) from a
        // 100 x 100 picture, x gives 38 + 42 - 100 = -20, written as -10, and y gives 100 - 58 -
        // 22 = 20, written as 10. A part 43 wide would give -9.5.
        const std::string offX = half(2 * f->cutX + f->w - f->pic->w);
        const std::string offY = half(f->pic->h - 2 * f->cutY - f->h);
        char buf[512];
        // The packer does not turn frames, so rotated is a constant false. sourceSize is the size
        // before trimming, to which the offset refers.
        std::snprintf(buf, sizeof buf,
                      "\t\t<key>%s</key>\n\t\t<dict>\n"
                      "\t\t\t<key>frame</key>\n\t\t\t<string>{{%d,%d},{%d,%d}}</string>\n"
                      "\t\t\t<key>offset</key>\n\t\t\t<string>{%s,%s}</string>\n"
                      "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
                      "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{%d,%d}</string>\n"
                      "\t\t</dict>\n",
                      esc(f->name).c_str(), f->x, f->y, f->w, f->h, offX.c_str(), offY.c_str(),
                      f->pic->w, f->pic->h);
        s += buf;
    }
    char meta[512];
    std::snprintf(meta, sizeof meta,
                  "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
                  "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
                  "\t\t<key>size</key>\n\t\t<string>{%d,%d}</string>\n"
                  "\t\t<key>textureFileName</key>\n\t\t<string>%s</string>\n"
                  "\t</dict>\n</dict>\n</plist>\n",
                  layout.width, layout.height, esc(textureFileName).c_str());
    s += meta;
    return s;
}

// Lays the pictures out eight to a row, each with its name and pixel size below. Nine pictures
// make two rows and a page of 1600 x 416; none leaves just the title strip.
art::Picture contactSheet(const std::string& title,
                          const std::vector<std::pair<std::string, const art::Picture*>>& frames) {
    const int cols = 8, cellW = 200, thumbH = 150, cellH = thumbH + 34, top = 40;
    int rows = (static_cast<int>(frames.size()) + cols - 1) / cols;
    art::Picture page(cols * cellW, top + rows * cellH + 8);
    cairo_t* cr = cairo_create(page.surface);
    art::setColor(cr, art::Color::rgb(36, 38, 46));
    cairo_paint(cr);
    art::TextStyle ts;
    ts.px = 20;
    art::text(cr, title, 12, 20, ts, 1);
    art::TextStyle ls;
    ls.px = 12;
    ls.bold = false;
    art::TextStyle ss = ls;
    ss.fill = art::Color::rgb(160, 170, 180);
    ss.px = 11;
    for (size_t i = 0; i < frames.size(); ++i) {
        int cx = static_cast<int>(i % cols) * cellW, cy = top + static_cast<int>(i / cols) * cellH;
        const art::Picture* p = frames[i].second;
        // Large pictures are shrunk to fit 188 x 142, and small ones are never enlarged: 400 x 100
        // is scaled by 0.47 to 188 x 47. The result is centred in the thumbnail area.
        double s = std::min({1.0, (cellW - 12.0) / p->w, (thumbH - 8.0) / p->h});
        double tw = p->w * s, th = p->h * s;
        double tx = cx + (cellW - tw) / 2, ty = cy + (thumbH - th) / 2;
        // checkerboard behind the picture shows its transparent parts
        for (int yy = 0; yy < static_cast<int>(std::ceil(th)); yy += 8)
            for (int xx = 0; xx < static_cast<int>(std::ceil(tw)); xx += 8) {
                bool dark = ((xx / 8) + (yy / 8)) % 2;
                art::setColor(cr,
                              dark ? art::Color::rgb(88, 92, 100) : art::Color::rgb(120, 124, 132));
                // The last tile of a row or column is cut to what remains, so the checkerboard
                // ends exactly at the picture's edge.
                cairo_rectangle(cr, tx + xx, ty + yy, std::min(8.0, tw - xx),
                                std::min(8.0, th - yy));
                cairo_fill(cr);
            }
        // The restore below undoes the shift and scale, so the captions are drawn in page pixels.
        cairo_save(cr);
        cairo_translate(cr, tx, ty);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, p->surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        art::text(cr, frames[i].first, cx + cellW / 2.0, cy + thumbH + 8, ls);
        art::text(cr, std::to_string(p->w) + "x" + std::to_string(p->h), cx + cellW / 2.0,
                  cy + thumbH + 23, ss);
    }
    cairo_destroy(cr);
    return page;
}

}  // namespace gen
