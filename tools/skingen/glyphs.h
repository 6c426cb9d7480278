#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

// Simple pictograms drawn on a 24 x 24 design grid and scaled into any box.
// Most take one colour; a few use the accent for a second element (a plus
// badge, sparkles, a red cross).
namespace Glyphs {

enum class Glyph {
    Play,
    Pause,
    Stop,
    Back,
    Forward,
    NextFrame,
    PlaySection,
    Camera,
    More,
    Speaker,
    SpeakerMuted,
    MirrorVertical,
    MirrorHorizontal,
    Gear,
    Minimize,
    Maximize,
    Restore,
    Close,
    AddFile,
    AddFolder,
    Download,
    Delete,
    Effect,
    Clip,
    Merge,
    Duplicate,
    Edit,
    Exit,
    Phone,
    Tablet,
    Player,
    Tv,
    Gamepad,
    Handheld,
    Disc,
    Film,
    Note,
    Globe,
    Star,
    Heart,
    Clock,
    Glasses,
    Chip,
    Convert,
    DropArrow,
    ArrowUp,
    ArrowDown,
    Check,
    Plus,
    Grid,
    BracketLeft,
    BracketRight,
    Scissors,
};

void paint(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color,
           const QColor& accent = QColor());

} // namespace Glyphs
