/*
 * Pairs each data file name with the function that makes its contents, in one table each for
 * pictures, sprite sheets and sounds. The tables hold function pointers, so reading one makes no
 * picture or sound until a caller runs make. Each is built on the first call and then shared by
 * reference.
 */
#include "data_files.h"

#include "pictures.h"
#include "sounds.h"

namespace datagen {

const std::vector<PictureFile>& pictureFiles() {
    static const std::vector<PictureFile> files = {
        {"morva.afg", logoPicture},         {"vanrel.afg", titlePicture},
        {"bl.dat", blastPicture},           {"sty.dat", storyPicture},
        {"r1i.dat", round1IntroPicture},    {"r5i.dat", round5IntroPicture},
        {"r1b.dat", round1Background},      {"r5b.dat", round5Background},
        {"srcsht.dat", battlefieldPicture}, {"srcsht2.dat", theEndPicture},
    };
    return files;
}

const std::vector<SheetFile>& sheetFiles() {
    static const std::vector<SheetFile> files = {
        {"heli.dat", heliSheet, kHeliGrid, 4, 4},
        {"gy.dat", gySheet, kGyGrid, 11, 9},
        {"npe.dat", npeSheet, kNpeGrid, 4, 1},
    };
    return files;
}

const std::vector<SoundFile>& soundFiles() {
    // make takes no arguments, so sounds that need a variant number are wrapped in lambdas. These
    // must capture nothing, or they would not convert to a plain function pointer.
    static const std::vector<SoundFile> files = {
        {"anti.dwd", gunShotSound},
        {"men.dwd", landingSound},
        {"nape.dwd", groundBlastSound},
        {"ric.dwd", missileLaunchSound},
        {"agh.dwd", crewCrySound},
        {"heli.dwd", [] { return rotorSound(0); }},
        {"heli2.dwd", [] { return rotorSound(1); }},
        {"life.dwd", bonusLifeSound},
        {"pln.dwd", [] { return engineSound(0); }},
        {"plne.dwd", [] { return engineSound(1); }},
    };
    return files;
}

}  // namespace datagen
