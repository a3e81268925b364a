#pragma once

namespace trio {

class Form;

// The music and effects switches that the settings menu and the pause menu share. The screen
// holds the labels "txtMusicCheck" and "txtEffectsCheck", which say whether each is on.
void ShowSwitchLabels(const Form& screen);
// Turns music over to the other setting and says so on the labels, with a click.
void SwitchMusic(const Form& screen);
// Turns effects over; the click sounds only when effects are on afterwards.
void SwitchEffects(const Form& screen);

}  // namespace trio
