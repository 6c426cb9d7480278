#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Picture buttons and skinned sliders draw no focus of their own: a frame
// around the one that got the keyboard focus from the keyboard shows where
// Tab went. A click gives no frame.
class FocusRing : public QObject
{
    Q_OBJECT
public:
    // One ring for the whole program; later calls do nothing.
    static void install();
    // The widget the frame is drawn around, or null while none is shown.
    static QWidget* target();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusRing(QObject* parent);
    void follow(QWidget* widget);
    void place();

    QPointer<QWidget> m_target;
    QPointer<QWidget> m_frame;
};
