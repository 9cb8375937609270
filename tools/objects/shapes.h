#pragma once
// The four objects of the vector object scene, in show order.

#include "tools/objects/mesh.h"

namespace objects {

Mesh build_cubes();    // eight separate cubes on the coordinates -90, -15, 15 and 90
Mesh build_ship();     // a small spaceship, nose toward -x, fins above and below the tail
Mesh build_ball();     // seven rings of six, each turned 30 degrees against the last
Mesh build_letters();  // "R" above "T", outlines in the y-z plane extruded along x

}  // namespace objects
