/*
 * Both backgrounds are complete scenes, with the same status strip painted last so that it covers
 * the scenery.
 */
#include "pictures.h"
#include "scenery.h"
#include "scenes.h"

namespace datagen {

Image round1Background() {
    Image image = dayScene();
    paintStatusStrip(image, scene::kStripTop, scene::kStripEdge);
    return image;
}

Image round5Background() {
    Image image = duskScene();
    paintStatusStrip(image, scene::kStripTop, scene::kStripEdge);
    return image;
}

}  // namespace datagen
