#pragma once

#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

// Style sheets of the player controls, shared by every window with a player:
// buttons from the images ":/images/mainwindow/videoplayer/player_btn_<word>_<state>.png".
namespace PlayerSkin {

QString button(const QString& word);
// A button from any set of images: `pattern` names them with "%1" standing
// for normal, hover, pressed (and disabled when asked).
QString imageStates(const QString& pattern, bool withDisabled = false);
// A checkable button that shows `checkedWord` while checked.
QString toggleButton(const QString& word, const QString& checkedWord);
QString progressSlider();
QString volumeSlider();
// A flat image button without keyboard focus, skinned with `sheet`.
QPushButton* imageButton(QWidget* parent, const QString& objectName, const QSize& size, const QString& sheet);

} // namespace PlayerSkin
