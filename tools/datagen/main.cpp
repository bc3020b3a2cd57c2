// kestrovane-datagen OUTDIR [--preview PREVIEWDIR]
// kestrovane-datagen --icons ICONDIR SIZE...
//
// Writes every picture, sprite sheet and sound file of the game into OUTDIR;
// with --preview also a PNG view of each picture and sheet. With --icons,
// the desktop icon in each size given, as ICONDIR/SIZExSIZE/apps/kestrovane.png.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data_files.h"
#include "dwd_writer.h"
#include "host/headless/png_writer.h"
#include "icon.h"
#include "pcx_writer.h"
#include "pictures.h"
#include "preview.h"
#include "synth.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a full disk may show only here. A stream's
    // failure state persists, so the one test that follows also covers a failed open or write.
    out.close();
    if (!out) {
        std::fprintf(stderr, "kestrovane-datagen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// Dots become underscores rather than being cut off, so names that differ only in their extension
// keep separate previews: "r1b.dat" gives "r1b_dat.png".
std::string previewName(const std::filesystem::path& dir, const char* file) {
    std::string base = file;
    for (char& c : base) {
        if (c == '.') {
            c = '_';
        }
    }
    return (dir / (base + ".png")).string();
}

// Returns the exit code so that callers can end with `return usage()`; 2 marks a wrong command
// line, while 1 marks a run that failed.
int usage() {
    std::fprintf(stderr,
                 "usage: kestrovane-datagen OUTDIR [--preview PREVIEWDIR]\n"
                 "       kestrovane-datagen --icons ICONDIR SIZE...\n");
    return 2;
}

int generateIcons(const std::filesystem::path& iconDir, const std::vector<std::string>& sizes) {
    bool ok = true;
    for (const std::string& text : sizes) {
        // Text with no leading number reads as 0 and is refused by the range test, but "32abc"
        // passes as 32. A refused size ends the run at once, after the icons for the sizes before
        // it have been dealt with; a failed write further down only sets the result and lets the
        // loop go on.
        const int size = std::atoi(text.c_str());
        if (size < 1 || size > 1024) {
            return usage();
        }
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = iconDir / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        const std::filesystem::path path = dir / "kestrovane.png";
        if (!host::writePng(path.string(), size, size, datagen::iconRgb(size).data())) {
            std::fprintf(stderr, "kestrovane-datagen: cannot write %s\n", path.string().c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

int generate(int argc, char** argv) {
    using namespace datagen;
    // At least one size is required: "--icons DIR" alone has an argc of 3, matches neither form
    // and ends in the usage text.
    if (argc >= 4 && std::string(argv[1]) == "--icons") {
        return generateIcons(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    }
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
        return usage();
    }
    const std::filesystem::path outDir = argv[1];
    const bool preview = argc == 4;
    const std::filesystem::path previewDir = preview ? argv[3] : "";
    std::error_code error;
    // Passing an error code keeps a filesystem error from throwing. The code is not looked at,
    // because a directory that could not be made shows up when writeFile cannot open its file.
    std::filesystem::create_directories(outDir, error);
    if (preview) {
        std::filesystem::create_directories(previewDir, error);
    }

    bool ok = true;
    for (const PictureFile& file : pictureFiles()) {
        const Image image = file.make();
        // The write stands to the left of `&& ok` so that it runs even after an earlier failure;
        // the other way round, the first failure would skip the remaining files.
        ok = writeFile(outDir / file.name, encodePcx(image)) && ok;
        if (preview) {
            ok = writePicturePreview(previewName(previewDir, file.name), image) && ok;
        }
    }
    // Sheets are previewed over both backgrounds, so these are made once, ahead of the loop.
    const Image round1 = round1Background();
    const Image round5 = round5Background();
    for (const SheetFile& file : sheetFiles()) {
        const Image sheet = file.make();
        ok = writeFile(outDir / file.name, encodePcx(sheet)) && ok;
        if (preview) {
            ok = writeSheetPreview(previewName(previewDir, file.name), sheet, file, round1,
                                   round5) &&
                 ok;
        }
    }
    for (const SoundFile& file : soundFiles()) {
        ok = writeFile(outDir / file.name, encodeDwd(file.make(), kSampleRate)) && ok;
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Without this handler an exception, such as a failed allocation, would terminate the program
    // with no exit code of its own; here it becomes a message and a 1.
    try {
        return generate(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestrovane-datagen: %s\n", e.what());
        return 1;
    }
}
