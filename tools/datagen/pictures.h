#pragma once

#include "image.h"

namespace datagen {

Image logoPicture();         // "morva.afg"
Image titlePicture();        // "vanrel.afg"
Image blastPicture();        // "bl.dat"
Image storyPicture();        // "sty.dat"
Image round1IntroPicture();  // "r1i.dat"
Image round5IntroPicture();  // "r5i.dat"
Image round1Background();    // "r1b.dat"
Image round5Background();    // "r5b.dat"
Image battlefieldPicture();  // "srcsht.dat"
Image theEndPicture();       // "srcsht2.dat"

}  // namespace datagen
