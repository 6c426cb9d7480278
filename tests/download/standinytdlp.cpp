#include "tests/download/standinytdlp.h"

#include <QFile>

namespace StandInYtDlp {

QString write(const QString& binDir, const QString& clip)
{
    const QString path = binDir + QStringLiteral("/yt-dlp");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // The sed chain first turns "%%" into \x01, so a literal percent survives the field
    // substitutions, and restores it as "%" last.
    QByteArray text = R"SH(#!/bin/sh
# The caller's PATH may hold nothing but this program.
PATH=/usr/bin:/bin
out=''
url=''
while [ $# -gt 0 ]; do
    case "$1" in
        -o) out="$2"; shift;;
        --) url="$2"; shift;;
    esac
    shift
done
title=Sunset
echo "[generic] Extracting URL: $url"
echo "[generic] video: Extracting information"
entry="$title (1)"
name=$(printf '%s' "$out" | sed -e 's/%%/\x01/g' \
    -e "s/%(title)[.0-9]*[sB]/$entry/g" \
    -e 's/%(extractor)s/html5/g' \
    -e 's/%(ext)s/mp4/g' \
    -e 's/%([^)]*)[.0-9]*[sdB]/NA/g' \
    -e 's/\x01/%/g')
mkdir -p "$(dirname "$name")"
echo "[info] video-1: Downloading 1 format(s): 0"
echo "[download] Destination: $name"
echo "[download]  10.0% of 100KiB"
if [ -n "$STANDIN_HANG" ]; then
    touch "$name.part"
    sleep 300 &
    echo $! > "$STANDIN_HANG"
    wait
fi
cp '@CLIP@' "$name"
echo "[download] 100% of 100KiB"
)SH";
    // The clip's UTF-8 path goes inside the script's single quotes, so spaces in it survive.
    text.replace("@CLIP@", clip.toUtf8());
    script.write(text);
    script.close();
    // Permissions are set after closing; without ExeOwner a PATH lookup would not run the script.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace StandInYtDlp
