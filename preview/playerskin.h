#pragma once

#include <QString>

// Style sheets of the player controls, shared by every window with a player:
// buttons from the images ":/images/mainwindow/videoplayer/player_btn_<word>_<state>.png".
namespace PlayerSkin {

QString button(const QString& word);
// A checkable button that shows `checkedWord` while checked.
QString toggleButton(const QString& word, const QString& checkedWord);
QString progressSlider();
QString volumeSlider();

} // namespace PlayerSkin
