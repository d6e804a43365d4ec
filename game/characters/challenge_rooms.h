// What the three challenge rooms' controllers share: the common start, the countdown banner's
// alarms, the music alarm and the small HUD with the banner.
#pragma once

class CObjectInstance;

// One room's own values: its score variable, the HUD's icons and the banner's prefix.
struct SChallengeRoom {
    const char* score;      // the controller's score variable
    int firstIcon;          // at the HUD's left; the heart shows the sharing mode
    int secondIcon;         // before the score
    const char* firstText;  // the variable drawn beside the first icon
    const char* banner;     // the countdown's prefix
};

extern const SChallengeRoom kSunRoom, kMoonRoom, kStarsRoom;

// Every player's life to 8, the flags and score cleared, the outer wall made indestructible.
void Challenge_Start(CObjectInstance* self, CObjectInstance* other, const SChallengeRoom& room);
// Alarms 1 and 2 of the countdown; alarm 3 ends it.
void Challenge_Countdown1(CObjectInstance* self, CObjectInstance* other);
void Challenge_Countdown2(CObjectInstance* self, CObjectInstance* other);
void Challenge_Countdown3(CObjectInstance* self, CObjectInstance* other);
void Challenge_Music(CObjectInstance* self, CObjectInstance* other);
void Challenge_Draw(CObjectInstance* self, CObjectInstance* other, const SChallengeRoom& room);
// Whether any player lives.
bool Challenge_PlayersAlive(CObjectInstance* self, CObjectInstance* other);
