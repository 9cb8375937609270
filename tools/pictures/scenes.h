#pragma once
// The three pictures, each rendered to display colours before colour reduction.

#include "tools/pictures/image.h"

namespace pictures {

Image render_picture_one();    // the makers' card: chrome spheres on a chequered plain at dusk
Image render_picture_two();    // the title card: RETRACE over a night horizon and its beam
Image render_final_picture();  // the closing card: moonlit water and THE END

}  // namespace pictures
