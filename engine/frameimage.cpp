/*
 * Encodes one decoded video frame as a BMP or JPEG file image, using FFmpeg's still-image
 * encoders. encodeFrameImage opens an encoder sized to the frame and converts the picture with
 * swscale to the encoder's pixel format. It then sends the picture followed by a flush and takes
 * the one packet back as the file bytes. writeFrameImage stores those bytes through QSaveFile. An
 * empty byte array is the failure signal between the two, with the reason in *error.
 */
#include "engine/frameimage.h"

#include "engine/ffmpegptr.h"
#include "engine/framescaler.h"

#include <QSaveFile>

QByteArray encodeFrameImage(const AVFrame* frame, FrameImageType type, QString* error)
{
    if (!frame || frame->width <= 0 || frame->height <= 0) {
        *error = QStringLiteral("no picture to write");
        return {};
    }
    const bool jpeg = type == FrameImageType::Jpeg;
    const AVCodec* codec = avcodec_find_encoder(jpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_BMP);
    if (!codec) {
        *error = QStringLiteral("no image encoder");
        return {};
    }
    // YUVJ420P is the full-range planar format the MJPEG encoder takes; BMP is written from packed
    // BGR24.
    const AVPixelFormat format = jpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_BGR24;
    CodecContextPtr enc(avcodec_alloc_context3(codec));
    enc->width = frame->width;
    enc->height = frame->height;
    enc->pix_fmt = format;
    // The encoder needs a valid time base to open; for a single picture its value has no effect on
    // the output.
    enc->time_base = {1, 25};
    enc->sample_aspect_ratio = frame->sample_aspect_ratio;
    if (jpeg) {
        // Fixed-quantiser mode: global_quality holds quantiser 3 scaled by FF_QP2LAMBDA, instead
        // of a target bit rate.
        enc->flags |= AV_CODEC_FLAG_QSCALE;
        enc->global_quality = FF_QP2LAMBDA * 3;
        enc->color_range = AVCOL_RANGE_JPEG;
    }
    int err = avcodec_open2(enc.get(), codec, nullptr);
    if (err < 0) {
        *error = QStringLiteral("cannot open image encoder: %1").arg(QString::fromStdString(averrorText(err)));
        return {};
    }

    FramePtr picture = makeFrame();
    picture->width = frame->width;
    picture->height = frame->height;
    picture->format = format;
    // The return value is not read; a failed allocation shows up as a null data[0] in the check
    // below.
    av_frame_get_buffer(picture.get(), 0);
    SwsContextPtr sws(sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                     frame->height, format, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!sws || !picture->data[0]) {
        *error = QStringLiteral("cannot convert the picture for the image encoder");
        return {};
    }
    // Makes the conversion read the source frame's own colour matrix and range instead of
    // swscale's defaults.
    useFrameColours(sws.get(), frame);
    sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, picture->data, picture->linesize);
    picture->pts = 0;

    PacketPtr packet = makePacket();
    // Sending the null frame straight after the picture flushes the encoder, so the single packet
    // can be received at once instead of getting EAGAIN.
    err = avcodec_send_frame(enc.get(), picture.get());
    if (err >= 0)
        err = avcodec_send_frame(enc.get(), nullptr);
    if (err >= 0)
        err = avcodec_receive_packet(enc.get(), packet.get());
    if (err < 0) {
        *error = QStringLiteral("cannot encode the image: %1").arg(QString::fromStdString(averrorText(err)));
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(packet->data), packet->size);
}

bool writeFrameImage(const AVFrame* frame, FrameImageType type, const QString& path, QString* error)
{
    const QByteArray image = encodeFrameImage(frame, type, error);
    // Empty means encodeFrameImage failed and has already set *error.
    if (image.isEmpty())
        return false;
    // Written under a temporary name first: a half-written image never appears.
    QSaveFile file(path);
    // commit() puts the temporary file in place under the path only after a complete write. Any
    // failure leaves an existing file at that path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size() || !file.commit()) {
        *error = QStringLiteral("cannot write [%1]: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
