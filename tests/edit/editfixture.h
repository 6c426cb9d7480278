#pragma once

#include "engine/ffmpegplayer.h"
#include "engine/videosurfaceregistry.h"
#include "tests/common/mediafixtures.h"
#include "util/messagebox.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMouseEvent>
#include <QWidget>
#include <QtTest>

// A still 320x240 picture in four coloured quarters (red, green / blue,
// yellow) with a tone; `seconds` long.
inline QString makeQuarterClip(const QString& dir, const QString& name, double seconds = 4)
{
    MediaFixtures::ClipSpec shape;
    shape.seconds = seconds;
    shape.videoSource = QStringLiteral(
        "color=c=red:s=320x240:r=25,"
        "drawbox=x=160:y=0:w=160:h=120:color=lime:t=fill,"
        "drawbox=x=0:y=120:w=160:h=120:color=blue:t=fill,"
        "drawbox=x=160:y=120:w=160:h=120:color=yellow:t=fill");
    shape.extraArgs = {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                      QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                      QStringLiteral("-c:a"), QStringLiteral("aac")};
    return MediaFixtures::makeClip(dir, name, shape);
}

inline QString makeToneFile(const QString& dir, const QString& name)
{
    MediaFixtures::ClipSpec shape;
    shape.video = false;
    shape.seconds = 1;
    return MediaFixtures::makeClip(dir, name, shape);
}

// Answers every message box at once and keeps what it was asked.
class BoxRecorder
{
public:
    BoxRecorder()
    {
        MessageBox::setAnswerer([this](const MessageBox::Request& request) {
            requests.append(request);
            return QMessageBox::Ok;
        });
    }
    ~BoxRecorder() { MessageBox::setAnswerer({}); }
    QList<MessageBox::Request> requests;
};

// True once the player has drawn a picture into the window `id`.
inline bool hasShownPicture(quint64 id)
{
    return !VideoSurfaceRegistry::instance().lastFrame(id).isNull();
}

// A left-button drag on a crop handle by (dx, dy) screen pixels.
inline void dragHandle(QWidget* handle, int dx, int dy)
{
    const QPointF start(1, 1);
    const QPointF end(1 + dx, 1 + dy);
    QMouseEvent press(QEvent::MouseButtonPress, start, handle->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &press);
    QMouseEvent move(QEvent::MouseMove, end, handle->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, end, handle->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &release);
}
