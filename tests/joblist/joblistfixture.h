/*
 * Test helpers for the job list. SignalLog turns each VideoInfoManager signal into one text line,
 * so a test can compare the whole sequence at once. MessageRecorder replaces the MessageBox
 * answerer for its lifetime, answering each request at once and keeping a copy of it.
 */
#pragma once

#include "joblist/videoinfomanager.h"
#include "util/messagebox.h"

#include <QList>
#include <QObject>
#include <QStringList>

// Records every job list signal as one line ("videoInserted(2,4)") in order.
class SignalLog : public QObject
{
public:
    explicit SignalLog(VideoInfoManager* manager)
    {
        // One appending lambda is copied into every handler; each connection uses the log as
        // context object, so the connections go away when the log is destroyed.
        auto add = [this](const QString& line) { lines.append(line); };
        connect(manager, &VideoInfoManager::videoInserted, this,
                [add](int a, int b) { add(QStringLiteral("videoInserted(%1,%2)").arg(a).arg(b)); });
        // videoRemoved and videoFileRemoved each have an int and a VideoBasicInfo& overload;
        // qOverload picks each one so both are logged, the reference form by the entry's tag
        // instead of a row.
        connect(manager, qOverload<int>(&VideoInfoManager::videoRemoved), this,
                [add](int a) { add(QStringLiteral("videoRemoved(%1)").arg(a)); });
        connect(manager, qOverload<VideoBasicInfo&>(&VideoInfoManager::videoRemoved), this,
                [add](VideoBasicInfo& h) { add(QStringLiteral("videoRemoved(%1)").arg(tag(h))); });
        connect(manager, &VideoInfoManager::videoUpdated, this,
                [add](int a) { add(QStringLiteral("videoUpdated(%1)").arg(a)); });
        connect(manager, &VideoInfoManager::videoCountChanged, this,
                [add](int a) { add(QStringLiteral("videoCountChanged(%1)").arg(a)); });
        connect(manager, &VideoInfoManager::videoFileInserted, this,
                [add](int a, int b) { add(QStringLiteral("videoFileInserted(%1,%2)").arg(a).arg(b)); });
        connect(manager, qOverload<int>(&VideoInfoManager::videoFileRemoved), this,
                [add](int a) { add(QStringLiteral("videoFileRemoved(%1)").arg(a)); });
        connect(manager, qOverload<VideoBasicInfo&>(&VideoInfoManager::videoFileRemoved), this,
                [add](VideoBasicInfo& h) { add(QStringLiteral("videoFileRemoved(%1)").arg(tag(h))); });
        connect(manager, &VideoInfoManager::videoFileUpdated, this,
                [add](int a) { add(QStringLiteral("videoFileUpdated(%1)").arg(a)); });
        connect(manager, &VideoInfoManager::videoFileCountChanged, this,
                [add](int a) { add(QStringLiteral("videoFileCountChanged(%1)").arg(a)); });
    }

    // A removed head is named by its file's base name ("v2" for .../v2.mp4).
    static QString tag(const VideoBasicInfo& head)
    {
        // Takes the text after the last '/' and then the text before its first '.', so
        // ".../v2.mp4" gives "v2.mp4" and then "v2"; a name like "a.b.mp4" would give "a".
        const QString name = head.filename.section(QLatin1Char('/'), -1);
        return name.section(QLatin1Char('.'), 0, 0);
    }

    QStringList lines;
};

// Answers every message box at once and keeps what it was asked.
class MessageRecorder
{
public:
    MessageRecorder()
    {
        // The answer is Yes whenever the request offers a Yes button and Ok otherwise, so
        // confirmation prompts go ahead.
        MessageBox::setAnswerer([this](const MessageBox::Request& request) {
            requests.append(request);
            return request.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        });
    }
    // Installs an empty answerer so the lambda holding this pointer is not left behind after the
    // recorder is destroyed.
    ~MessageRecorder() { MessageBox::setAnswerer({}); }

    QList<MessageBox::Request> requests;
};
