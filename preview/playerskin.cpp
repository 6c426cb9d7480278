/*
 * Builds Qt style sheets for the player's image buttons and sliders, plus a helper that creates a
 * flat button wearing one. A button sheet has three rules, one per state, and its border-image
 * changes on hover and press. A toggle button adds the same three rules under ":checked", and
 * those win while the button is checked.
 */
#include "preview/playerskin.h"

#include <QPushButton>

namespace {

// For word "play" and state "hover" this gives
// ":/images/mainwindow/videoplayer/player_btn_play_hover.png".
QString image(const QString& word, const char* state)
{
    return QStringLiteral(":/images/mainwindow/videoplayer/player_btn_%1_%2.png").arg(word, QLatin1String(state));
}

QString states(const QString& selector, const QString& word)
{
    // A single multi-argument arg call fills %1 to %4 in one pass, so text inside a path is never
    // taken as a further placeholder; an empty selector styles the plain button.
    return QStringLiteral("QPushButton%1{border:none; border-image:url(%2);}"
                          "QPushButton%1:hover{border-image:url(%3);}"
                          "QPushButton%1:pressed{border-image:url(%4);}")
        .arg(selector, image(word, "normal"), image(word, "hover"), image(word, "pressed"));
}

} // namespace

namespace PlayerSkin {

QString imageStates(const QString& pattern, bool withDisabled)
{
    // Each state image is `pattern` with its %1 replaced by the state name, so "a_%1.png" gives
    // "a_hover.png" for hover.
    QString sheet = QStringLiteral("QPushButton{border:none; border-image:url(%1);}"
                                   "QPushButton:hover{border-image:url(%2);}"
                                   "QPushButton:pressed{border-image:url(%3);}")
                        .arg(pattern.arg(QLatin1String("normal")), pattern.arg(QLatin1String("hover")),
                             pattern.arg(QLatin1String("pressed")));
    if (withDisabled)
        sheet += QStringLiteral("QPushButton:disabled{border-image:url(%1);}").arg(pattern.arg(QLatin1String("disabled")));
    return sheet;
}

QString button(const QString& word)
{
    return states(QString(), word);
}

QString toggleButton(const QString& word, const QString& checkedWord)
{
    // The checked rules come after the plain ones and ":checked" makes them more specific, so
    // checkedWord's images take over while the button is checked.
    return states(QString(), word) + states(QStringLiteral(":checked"), checkedWord);
}

QString progressSlider()
{
    return QStringLiteral(
        // A groove with an edge dark enough to be seen on the light panel.
        "QSlider::groove:horizontal{height:6px; border:1px solid #6f8aa6; border-radius:4px; "
        "background:#e8eef5;}"
        "QSlider::sub-page:horizontal{background:#3b78c2; border:1px solid #2e5f99; border-radius:4px;}"
        "QSlider::handle:horizontal{width:16px; margin:-4px 0px; "
        "border-image:url(:/images/common/slider_handle_normal.png);}"
        "QSlider::handle:horizontal:hover{border-image:url(:/images/common/slider_handle_hover.png);}"
        "QSlider::handle:horizontal:pressed{border-image:url(:/images/common/slider_handle_pressed.png);}");
}

QString volumeSlider()
{
    return QStringLiteral(
        "QSlider::groove:horizontal{border:1px solid #A0A0A0; height:2px; background:#D0D0D0;}"
        "QSlider::sub-page:horizontal{background:#62A4D0;}"
        "QSlider::handle:horizontal{width:8px; margin:-3px 0px; border-radius:4px; background:#62A4D0;}"
        "QSlider::handle:horizontal:disabled{background:#A0A0A0;}"
        "QSlider::sub-page:horizontal:disabled{background:#A0A0A0;}");
}

QPushButton* imageButton(QWidget* parent, const QString& objectName, const QSize& size, const QString& sheet)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFixedSize(size);
    // NoFocus stops the button from taking keyboard focus when it is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(sheet);
    return button;
}

} // namespace PlayerSkin
