#include "engine/framescaler.h"

VideoFrame FrameScaler::convert(const AVFrame* picture, const QRect& target, qint64 positionMs)
{
    VideoFrame out;
    if (!picture || target.width() <= 0 || target.height() <= 0)
        return out;
    const int w = target.width();
    const int h = target.height();
    if (!m_sws || m_srcWidth != picture->width || m_srcHeight != picture->height || m_srcFormat != picture->format
        || m_dstWidth != w || m_dstHeight != h) {
        m_sws.reset(sws_getContext(picture->width, picture->height, AVPixelFormat(picture->format), w, h,
                                   AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        m_srcWidth = picture->width;
        m_srcHeight = picture->height;
        m_srcFormat = picture->format;
        m_dstWidth = w;
        m_dstHeight = h;
    }
    if (!m_sws)
        return out;
    out.stride = w * 4;
    out.pixels = QByteArray(out.stride * h, Qt::Uninitialized);
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(out.pixels.data()), nullptr, nullptr, nullptr};
    int dstStride[4] = {out.stride, 0, 0, 0};
    sws_scale(m_sws.get(), picture->data, picture->linesize, 0, picture->height, dst, dstStride);
    out.size = QSize(w, h);
    out.target = target;
    out.positionMs = positionMs;
    return out;
}
