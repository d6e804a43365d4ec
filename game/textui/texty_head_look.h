// A picture's own stick-head look, put in place of the shared one for one drawing call.
#pragma once

#include "game/textui/textui.h"

namespace texty {

// Only the picture's background is tested: when it is 0 or more, its background and border
// replace the shared pair until the end of the scope, and the kept copies are put back.
class CHeadLook {
public:
    CHeadLook(CObjectInstance* dp, const char* back, const char* pad)
        : dp_(dp),
          back_(gm::Get(dp, "texty_layout_head_back")),
          pad_(gm::Get(dp, "texty_layout_head_pad")),
          own_(Real_CompiledGe(gm::GetReal(dp, back), 0)) {
        if (!own_) return;
        gm::Set(dp, "texty_layout_head_back", gm::Get(dp, back));
        gm::Set(dp, "texty_layout_head_pad", gm::Get(dp, pad));
    }
    ~CHeadLook() {
        if (!own_) return;
        gm::Set(dp_, "texty_layout_head_back", back_);
        gm::Set(dp_, "texty_layout_head_pad", pad_);
    }
    CHeadLook(const CHeadLook&) = delete;
    CHeadLook& operator=(const CHeadLook&) = delete;

private:
    CObjectInstance* dp_;
    Value back_, pad_;
    bool own_;
};

}  // namespace texty
