// The test skeleton: two bones (root and an arm along +x), two slots with one region each (a
// red 16 x 16 square on the root, a blue 8 x 8 square 12 along the arm) and a bounding box the
// body slot can show; "turn" rotates the arm by 90 degrees over 1 s, "fade" halves the body's
// alpha over 0.5 s. One 32 x 16 page: red at (0, 0), blue at (16, 0).
#pragma once

#include <string>

#include "tools/formpack/pack_game.h"

namespace skeleton_test {

inline const char* kSkeletonText = R"({
  "skeleton": {"width": 40, "height": 40},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "length": 20}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "red"},
    {"name": "hand", "bone": "arm", "attachment": "blue"}
  ],
  "skins": {
    "default": {
      "body": {
        "red": {"width": 16, "height": 16},
        "box": {"type": "boundingbox", "vertices": [-8, -8, 8, -8, 8, 8, -8, 8]}
      },
      "hand": {"blue": {"x": 12, "width": 8, "height": 8}}
    }
  },
  "animations": {
    "turn": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "fade": {"slots": {"body": {"color": [{"time": 0, "color": "ffffffff"},
                                          {"time": 0.5, "color": "ffffff80"}]}}}
  }
})";

inline const char* kAtlasText =
    "skeleton.png\n"
    "size: 32, 16\n"
    "format: RGBA8888\n"
    "filter: Nearest, Nearest\n"
    "repeat: none\n"
    "red\n"
    "  rotate: false\n"
    "  xy: 0, 0\n"
    "  size: 16, 16\n"
    "  orig: 16, 16\n"
    "  offset: 0, 0\n"
    "  index: -1\n"
    "blue\n"
    "  rotate: false\n"
    "  xy: 16, 0\n"
    "  size: 8, 8\n"
    "  orig: 8, 8\n"
    "  offset: 0, 0\n"
    "  index: -1\n";

inline SPackImage PageImage() {
    SPackImage page{32, 16, std::vector<uint32_t>(32 * 16, 0)};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            if (x < 16) page.pixels[size_t(y) * 32 + size_t(x)] = 0xFFFF0000u;
            if (x >= 16 && x < 24 && y < 8) page.pixels[size_t(y) * 32 + size_t(x)] = 0xFF0000FFu;
        }
    return page;
}

inline SPackSkeleton TwoBoneSkeleton() {
    return {kSkeletonText, kAtlasText, PageImage()};
}

// A skeletal sprite record for the packer, 40 x 40 with its box over the whole square.
inline SPackSprite SkeletalSprite(int index, const std::string& name) {
    SPackSprite s;
    s.index = index;
    s.name = name;
    s.width = s.height = 40;
    s.originX = s.originY = 20;
    s.bboxRight = s.bboxBottom = 39;
    s.precise = true;
    s.skeleton = TwoBoneSkeleton();
    return s;
}

}  // namespace skeleton_test
