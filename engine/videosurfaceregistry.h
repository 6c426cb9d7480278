#pragma once

#include "engine/videosurface.h"

#include <QHash>
#include <mutex>

// Native window id -> the surface drawn into for that window, plus the last
// frame shown in each, so a window can be redrawn without the player running.
class VideoSurfaceRegistry
{
public:
    static VideoSurfaceRegistry& instance();

    void registerSurface(quint64 windowId, VideoSurface* surface);
    // Blocks while a frame is being handed to this surface, so the caller may
    // destroy the surface afterwards.
    void unregisterSurface(quint64 windowId);

    // Player threads: hands the frame to the surface of that window (if any)
    // and remembers it as the window's last frame.
    void present(quint64 windowId, const VideoFrame& frame);
    // Asks the window's surface to repaint its last frame; false when no
    // surface or no frame is known for that id.
    bool refresh(quint64 windowId);
    VideoFrame lastFrame(quint64 windowId) const;
    void forgetFrame(quint64 windowId);

private:
    VideoSurfaceRegistry() = default;

    mutable std::mutex m_mutex;
    QHash<quint64, VideoSurface*> m_surfaces;
    QHash<quint64, VideoFrame> m_lastFrames;
};
