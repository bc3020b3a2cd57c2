/*
 * Turns indexed pictures and sprite sheets into RGB images for viewing. Colours are widened from
 * 6-bit to 8-bit components, painted onto a clipping canvas and passed to the PNG writer, whose
 * result is returned. A picture keeps its size and its own palette. A sheet is enlarged and shown
 * in four panels, because its colours come from the palette of whichever background lies behind
 * it.
 */
#include "preview.h"

#include <cstdint>
#include <vector>

#include "host/headless/png_writer.h"
#include "machine/machine.h"
#include "scenes.h"

namespace datagen {
namespace {

constexpr int kGap = 6;

struct Rgb8 {
    uint8_t r, g, b;
};

Rgb8 widen(Rgb c) {
    return {machine::dacToEightBits(c.r), machine::dacToEightBits(c.g),
            machine::dacToEightBits(c.b)};
}

class Canvas {
  public:
    // Each component starts at 40, a dark grey that stays visible in the gaps between panels.
    Canvas(int width, int height)
        : width_(width), height_(height), rgb_(static_cast<size_t>(width * height) * 3, 40) {}
    void set(int x, int y, Rgb8 c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return;
        }
        uint8_t* p = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    bool write(const std::string& path) const {
        return host::writePng(path, width_, height_, rgb_.data());
    }

  private:
    int width_;
    int height_;
    std::vector<uint8_t> rgb_;
};

// Backdrop of a panel: rows of the sky band or the ground band repeated.
Rgb8 backdrop(const Image& background, bool ground, int x, int y) {
    // Coordinates are sheet pixels, so the backdrop is enlarged along with the sprites. The ground
    // band includes its bottom row, hence the + 1; the sky band is rows 60 to 159, so y = 130
    // reads row 90.
    const int row = ground ? scene::kGroundTop + y % (scene::kGroundBottom - scene::kGroundTop + 1)
                           : 60 + y % 100;
    return widen(background.palette[background.get(x % kImageWidth, row)]);
}

}  // namespace

bool writePicturePreview(const std::string& path, const Image& image) {
    Canvas canvas(kImageWidth, kImageHeight);
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            canvas.set(x, y, widen(image.palette[image.get(x, y)]));
        }
    }
    return canvas.write(path);
}

bool writeSheetPreview(const std::string& path, const Image& sheet, const SheetFile& file,
                       const Image& round1Background, const Image& round5Background) {
    const int scale = file.grid.cellWidth > 16 ? 3 : 4;
    // Each cell brings one grid line before it, and the final + 1 closes the last cell: three
    // columns of 16 pixels take 17 * 3 + 1 = 52.
    const int usedWidth = (file.grid.cellWidth + 1) * file.columns + 1;
    const int usedHeight = (file.grid.cellHeight + 1) * file.rows + 1;
    const int panelWidth = usedWidth * scale;
    const int panelHeight = usedHeight * scale;
    Canvas canvas(panelWidth * 2 + kGap, panelHeight * 2 + kGap);
    const Rgb8 gridColour{255, 0, 255};
    const Image* backgrounds[2] = {&round1Background, &round5Background};
    // The panel's parity picks the background and its half picks the band: panel 3 is round 5's
    // ground, at the bottom right.
    for (int panel = 0; panel < 4; ++panel) {
        const Image& background = *backgrounds[panel % 2];
        const bool ground = panel >= 2;
        const int left = (panel % 2) * (panelWidth + kGap);
        const int top = (panel / 2) * (panelHeight + kGap);
        for (int y = 0; y < panelHeight; ++y) {
            for (int x = 0; x < panelWidth; ++x) {
                // Integer division makes every sheet pixel a square block: at scale 4, panel
                // columns 8 to 11 all read sheet column 2.
                const int sx = x / scale;
                const int sy = y / scale;
                // With 16-pixel cells, columns 0, 17 and 34 are lines. The grid colour wins over
                // whatever the sheet holds there.
                const bool border =
                    sx % (file.grid.cellWidth + 1) == 0 || sy % (file.grid.cellHeight + 1) == 0;
                const uint8_t p = sheet.get(sx, sy);
                // The backdrop is the starting colour, so index 0 in the sheet lets it show
                // through.
                Rgb8 c = backdrop(background, ground, sx, sy);
                if (border) {
                    c = gridColour;
                } else if (p != 0) {
                    // Sprites are shown in the palette of the background in force.
                    c = widen(background.palette[p]);
                }
                canvas.set(left + x, top + y, c);
            }
        }
    }
    return canvas.write(path);
}

}  // namespace datagen
