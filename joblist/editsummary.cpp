/*
 * Builds the job list's summary of an entry's edits, one translated line per edit, in a fixed
 * order: crop, effects, subtitles, watermark, then mirroring. Each group must be marked changed
 * and also hold something visible before it gets a line. A group marked changed but left at
 * neutral values adds nothing, so the list can be empty even for an entry touched in the editor.
 */
#include "joblist/editsummary.h"

#include "joblist/videoeditinfo.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Borrows the VideoListModel translation context, so these strings are looked up under that
// context in the translations.
struct EditText
{
    Q_DECLARE_TR_FUNCTIONS(VideoListModel)
};

// Adds an explicit plus to positive values, so 5 reads "+5" while -3 and 0 stay "-3" and "0".
QString signedValue(int value)
{
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

} // namespace

QStringList describeEdits(const VideoEditInfo& edit)
{
    QStringList lines;
    const CropInfo& crop = edit.crop;
    // A crop with no positive size is left out even when marked changed.
    if (crop.changed && crop.width > 0 && crop.height > 0)
        lines << EditText::tr("Crop: %1×%2 from (%3, %4)")
                     .arg(crop.width)
                     .arg(crop.height)
                     .arg(crop.left)
                     .arg(crop.top);

    const EffectInfo& effect = edit.effect;
    if (effect.changed) {
        QStringList levels;
        if (effect.brightness != 0)
            levels << EditText::tr("brightness %1").arg(signedValue(effect.brightness));
        if (effect.contrast != 0)
            levels << EditText::tr("contrast %1").arg(signedValue(effect.contrast));
        if (effect.saturation != 0)
            levels << EditText::tr("saturation %1").arg(signedValue(effect.saturation));
        if (effect.amplifier != 0)
            levels << EditText::tr("volume %1").arg(signedValue(effect.amplifier));
        // Indexed by effectOption, with 0 meaning no effect; the range check below only takes 1 to
        // 4.
        const QStringList effectNames = {QString(), EditText::tr("sharpen"), EditText::tr("deshake"),
                                         EditText::tr("blur"), EditText::tr("negative")};
        if (effect.effectOption > 0 && effect.effectOption < effectNames.size())
            levels << effectNames.at(effect.effectOption);
        if (effect.deinterlaceOption > 0)
            levels << EditText::tr("deinterlace");
        if (!levels.isEmpty())
            lines << EditText::tr("Effects: %1").arg(levels.join(QStringLiteral(", ")));
    }

    const SubtitleInfo& subtitle = edit.subtitle;
    // Shows only the file's name, without its folder; a blank path gives no line.
    if (subtitle.changed && subtitle.enabled && !subtitle.fileName.trimmed().isEmpty())
        lines << EditText::tr("Subtitles: %1").arg(QFileInfo(subtitle.fileName).fileName());

    const WatermarkInfo& mark = edit.watermark;
    if (mark.changed && mark.enabled) {
        // Text mode quotes the text and image mode names the image file; an empty text or path in
        // the chosen mode gives no line.
        if (mark.textMode && !mark.text.isEmpty())
            lines << EditText::tr("Watermark: \"%1\"").arg(mark.text);
        else if (!mark.textMode && !mark.imagePath.trimmed().isEmpty())
            lines << EditText::tr("Watermark: %1").arg(QFileInfo(mark.imagePath).fileName());
    }

    // Each direction gets its own line, and both need mirrorChanged.
    if (edit.mirrorChanged && edit.mirrorHorizontal)
        lines << EditText::tr("Mirrored left to right");
    if (edit.mirrorChanged && edit.mirrorVertical)
        lines << EditText::tr("Mirrored top to bottom");
    return lines;
}
