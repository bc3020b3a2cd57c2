#pragma once

#include "art.h"

// Every sprite image of the game. The sheets place them into their cells and
// the pictures reuse them, blown up, so the game looks of one piece.
namespace datagen {

enum class Round { one, five };

Art gunArt(Round round, bool firing);  // 24 x 24, barrel centred on columns 11-12
Art shotArt();                         // 24 x 24 tracer
Art explosionArt(int image);           // 24 x 24, image 1 or 2
Art groundBlastArt(int image);         // 48 x 8, images 0 to 3 grow

Art bombArt(int frame);        // 16 x 16, frame 0 or 1
Art missileArt(int frame);     // 0 straight down, 1 down-left, 2 down-right
Art helicopterArt();           // flying right
Art bomberArt();               // flying left
Art carrierPlaneArt();         // flying right
Art troopPlaneArt(int frame);  // frames 0 to 10
Art paratrooperArt(Round round, bool landed);
Art bonusLifeArt();

}  // namespace datagen
