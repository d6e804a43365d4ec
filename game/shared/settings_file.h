// The game settings file "delvanix.ini": its eight keys with their sections and defaults,
// read in one open-and-close and written one key per open-and-close, as every reader and
// writer of the file does.
#pragma once

#include <initializer_list>
#include <string>

enum class ESetting {
    kScreenScale,
    kScreenFull,
    kAudioMusic,
    kAudioSounds,
    kAudioMusicVolume,  // percent in the file, a fraction when read
    kAudioSoundVolume,  // percent
    kChatQdebug,
    kChatOpacity,  // percent
};

// Opens the file, reads each key's text (its default when the file, section or key is
// missing) turned into a number by `real`, percent keys divided by 100, and closes it.
// out[k] receives the k-th key's value.
void Settings_Read(std::initializer_list<ESetting> keys, double* out);

// Opens the file, stores one key's text and closes it, which writes the whole file.
void Settings_Write(ESetting key, const std::string& text);

// The text of a fraction stored as percent: `string` of round(fraction x 100).
std::string Settings_PercentText(double fraction);
