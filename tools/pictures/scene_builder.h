#pragma once
// How each picture sets up its scene: the world's looks (ground, sky, haze), then what is in
// it and how it is lit, in one chain that names every choice.

#include <utility>
#include <vector>

#include "tools/pictures/raytrace.h"

namespace pictures {

class SceneBuilder {
 public:
  SceneBuilder(decltype(Scene::ground) ground, decltype(Scene::sky) sky,
               decltype(Scene::horizon) horizon) {
    scene_.ground = std::move(ground);
    scene_.sky = std::move(sky);
    scene_.horizon = std::move(horizon);
  }
  SceneBuilder& spheres(std::vector<Sphere> spheres) {
    scene_.spheres = std::move(spheres);
    return *this;
  }
  SceneBuilder& sun(const Vec3& direction, double radius, const Vec3& colour) {
    scene_.sun_direction = direction;
    scene_.sun_radius = radius;
    scene_.sun_colour = colour;
    return *this;
  }
  // A night scene: no sunlight, only the ambient light and what the sky gives off.
  SceneBuilder& no_sun() {
    scene_.sun_colour = Vec3{};
    return *this;
  }
  SceneBuilder& ambient(const Vec3& light) {
    scene_.ambient = light;
    return *this;
  }
  SceneBuilder& fog(double density) {
    scene_.fog_density = density;
    return *this;
  }
  // How many mirror bounces a ray follows.
  SceneBuilder& bounces(int max_depth) {
    scene_.max_depth = max_depth;
    return *this;
  }
  Scene build() const { return scene_; }

 private:
  Scene scene_;
};

}  // namespace pictures
