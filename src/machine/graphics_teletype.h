// Console output while the display is in graphics mode: the BIOS draws the
// characters into the picture with its 8 x 8 font, 40 columns by 25 rows.
#pragma once

namespace machine {

void graphicsTeletypeReset();
void graphicsTeletype(char c);

}  // namespace machine
