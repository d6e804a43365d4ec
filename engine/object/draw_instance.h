// The instance being drawn: set while the room draws an instance and by draw_self, so that a
// sprite drawn then can pose that instance's own skeleton.
#pragma once

class CObjectInstance;

void Instance_SetDrawInstance(CObjectInstance* instance);
CObjectInstance* Instance_DrawInstance();

// Sets the draw instance for a scope and puts the previous one back.
class CDrawInstanceScope {
public:
    explicit CDrawInstanceScope(CObjectInstance* instance) : previous_(Instance_DrawInstance()) {
        Instance_SetDrawInstance(instance);
    }
    ~CDrawInstanceScope() { Instance_SetDrawInstance(previous_); }
    CDrawInstanceScope(const CDrawInstanceScope&) = delete;
    CDrawInstanceScope& operator=(const CDrawInstanceScope&) = delete;

private:
    CObjectInstance* previous_;
};
