#include "engine/videosurfaceregistry.h"

VideoSurfaceRegistry& VideoSurfaceRegistry::instance()
{
    static VideoSurfaceRegistry registry;
    return registry;
}

void VideoSurfaceRegistry::registerSurface(quint64 windowId, VideoSurface* surface)
{
    if (windowId == 0 || !surface)
        return;
    std::lock_guard lock(m_mutex);
    m_surfaces.insert(windowId, surface);
}

void VideoSurfaceRegistry::unregisterSurface(quint64 windowId)
{
    std::lock_guard lock(m_mutex);
    m_surfaces.remove(windowId);
    m_lastFrames.remove(windowId);
}

void VideoSurfaceRegistry::present(quint64 windowId, const VideoFrame& frame)
{
    if (windowId == 0)
        return;
    std::lock_guard lock(m_mutex);
    m_lastFrames.insert(windowId, frame);
    if (VideoSurface* surface = m_surfaces.value(windowId))
        surface->presentFrame(frame);
}

bool VideoSurfaceRegistry::refresh(quint64 windowId)
{
    VideoSurface* surface = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (!m_lastFrames.contains(windowId))
            return false;
        surface = m_surfaces.value(windowId);
    }
    // Outside the lock: the surface paints on this (GUI) thread and may call
    // back into the registry; it cannot be unregistered meanwhile because
    // that also happens on the GUI thread.
    if (!surface)
        return false;
    surface->refreshFrame();
    return true;
}

VideoFrame VideoSurfaceRegistry::lastFrame(quint64 windowId) const
{
    std::lock_guard lock(m_mutex);
    return m_lastFrames.value(windowId);
}

void VideoSurfaceRegistry::forgetFrame(quint64 windowId)
{
    std::lock_guard lock(m_mutex);
    m_lastFrames.remove(windowId);
}
