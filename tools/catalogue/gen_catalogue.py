#!/usr/bin/env python3
"""Writes the profile catalogue (Format.dat), its category table (Profile.dat)
and the default user profile file (upc.xml) from the tables below.

Usage: gen_catalogue.py <repo root>
Writes resources/Format.dat, resources/Profile.dat and resources/share/upc.xml.
"""

import sys
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

# Category table: id, title, type, icon, class, BackColor, FontColor, skip
# (None = no skip attribute). File order is menu order.
CATEGORIES = [
    (1000, "Recent", "recent", "MenuRecent", "Custom", "$000D3A64", "clWhite", None),
    (1001, "My Favourites", "custom", "MenuUserDefined", "Custom", "$00A4A5A2", "clWhite", None),
    (1003, "DVD", "", "MenuBurnDVD", "DVD", "$00456100", "clWhite", "True"),
    (1, "Common Video", "", "MenuCommonVideo", "Format", "$005A083A", "clWhite", "True"),
    (2, "Common Audio", "", "MenuCommonAudio", "Format", "$005A083A", "clWhite", "True"),
    (3, "HD Video", "", "MenuHDVideo", "Format", "$005A083A", "clWhite", "True"),
    (21, "3D Video", "", "Menu3DVideo", "Format", "$005A083A", "clWhite", "True"),
    (4, "Online Video", "", "MenuOnlineVideo", "Format", "$005A083A", "clWhite", "True"),
    (5, "Apple", "", "MenuApple", "Device", "$00110337", "clWhite", None),
    (6, "HTC", "", "MenuHTC", "Device", "$00110337", "clWhite", "True"),
    (7, "Motorola", "", "MenuMotorola", "Device", "$00110337", "clWhite", "True"),
    (8, "Nokia", "", "MenuNokia", "Device", "$00110337", "clWhite", "True"),
    (18, "LG", "", "MenuLG", "Device", "$00110337", "clWhite", "True"),
    (9, "BlackBerry", "", "MenuBlackBerry", "Device", "$00110337", "clWhite", "True"),
    (19, "Samsung", "", "MenuSamsung", "Device", "$00110337", "clWhite", "True"),
    (20, "Sony Ericsson", "", "MenuSonyEricsson", "Device", "$00110337", "clWhite", "True"),
    (10, "Game Hardware", "", "MenuGameHardware", "Device", "$00110337", "clWhite", "True"),
    (12, "Mobile Phones", "", "MenuWindowsMobile", "Device", "$00110337", "clWhite", "True"),
    (11, "Microsoft Zune", "", "MenuZune", "Device", "$00110337", "clWhite", "True"),
    (14, "Creative ZEN", "", "MenuZEN", "Device", "$00110337", "clWhite", "True"),
    (13, "Archos", "", "MenuArchos", "Device", "$00110337", "clWhite", "True"),
    (15, "Sandisk Sansa", "", "MenuSansa", "Device", "$00110337", "clWhite", "True"),
    (16, "Media Players", "", "MenuMediaPlayer", "Device", "$00110337", "clWhite", "True"),
    (17, "Get More Profiles", "more", "MenuGetMoreProfile", "Device", "$00110337", "$0002AE02", None),
    (1002, "All Profiles", "all", "MenuAllProfiles", "Shortcut", "clNone", "clWhite", "True"),
]

# Categories a new user sees in the profile menu: the common formats and the
# popular devices. The rest stay in the file, hidden, for the customise dialog.
VISIBLE_BY_DEFAULT = {1003, 1, 2, 3, 4, 5, 6, 19, 10}

# Profiles offered under "Favourites" in a fresh user file.
FAVOURITES = [1004, 1007, 1005, 1200, 1806, 1808]

# The profile a fresh user file starts with under "Recent", so that a first
# start converts to H.264 + AAC in MP4 rather than to a disc format.
FIRST_RUN_RECENT = [1004]

# Plain container profiles keep the source's picture size and frame rate: a
# user who picks "MKV" wants the film in MKV, not shrunk to 640x480. Device,
# disc, HD and web-upload profiles keep their own sizes.
KEEP_SOURCE_SIZE = {1000, 1001, 1002, 1004, 1005, 1006, 1007, 1008, 1022, 1021, 2400, 2401}

# Choice-list helpers. Every list is written in the catalogue's text forms.

def kbps(*values):
    return ",".join(f"{v} kbps" for v in values)


def fps(*values):
    return ",".join("Keep original" if v == 0 else f"{v} fps" for v in values)


def hz(*values):
    return ",".join(f"{v} Hz" for v in values)


def sizes(*pairs):
    return ",".join(f"{w}*{h}" for w, h in pairs)


MONO_STEREO = "1 Channel Mono,2 Channels Stereo"
STEREO = "2 Channels Stereo"
SURROUND = "1 Channel Mono,2 Channels Stereo,6 Channels"

ALL_RATES = (0, 12, 15, 20, 23.97, 24, 25, 29.97, 30)
DEVICE_RATES = (15, 20, 23.97, 24, 25, 29.97, 30)
PHONE_RATES = (12, 15, 20, 25, 29.97)
# MPEG-1 and MPEG-2 only carry the standard rates.
MPEG_RATES = (23.97, 24, 25, 29.97, 30)

VIDEO_LADDER = (96, 128, 192, 256, 384, 512, 640, 768, 1000, 1200, 1500, 2000, 2500, 3000,
                4000, 5000, 6000, 8000, 10000, 12000, 15000, 20000)
STD_VIDEO_RATES = (256, 384, 512, 640, 768, 1000, 1200, 1500, 2000, 2500, 3000, 4000, 5000,
                   6000, 8000, 10000)

SCREEN_LADDER = ((128, 96), (176, 144), (220, 176), (320, 240), (400, 240), (480, 272),
                 (480, 320), (480, 360), (640, 360), (640, 480), (720, 480), (800, 480),
                 (854, 480), (960, 540), (960, 640), (1024, 600), (1024, 768), (1280, 720),
                 (1920, 1080))
H263_SIZES = ((128, 96), (176, 144), (352, 288), (704, 576), (1408, 1152))
STD_SIZES = ((240, 160), (320, 240), (480, 272), (480, 320), (480, 368), (512, 384), (640, 480),
             (720, 480), (768, 576), (1280, 720), (1920, 1080))


def rates_around(default_kbps, low=4, high=2):
    """The bit rates a user of this profile would pick: a quarter to twice the default."""
    picked = [r for r in VIDEO_LADDER if default_kbps / low <= r <= default_kbps * high]
    if default_kbps not in picked:
        picked = sorted(picked + [default_kbps])
    return picked


def screens_upto(default, largest):
    """Picture sizes from small up to the largest the device plays."""
    dw, dh = default
    lw, lh = largest
    picked = [s for s in SCREEN_LADDER
              if s[0] <= lw and s[1] <= lh and s[0] * s[1] * 4 >= dw * dh]
    for s in (default, largest):
        if s not in picked:
            picked.append(s)
    return sorted(set(picked), key=lambda s: (s[0] * s[1], s[0]))


# Encoder parameter sets. A "kind" function returns every value of a row except
# its identity; rows below call them with the device's own numbers.

def video(venc, aenc, size, fr, vb, *, ab=128, sr=44100, res=None, frs=None, vbs=None,
          abs_=None, srs=None, chs=MONO_STEREO, vencs=None, aencs=None, formate=0, norm=0):
    return dict(
        SampleRate=sr, Width=size[0], Height=size[1], AudioEncoder=aenc, VideoEncoder=venc,
        FrameRate=fr, AudioBitrate=ab, VideoBitrate=vb,
        Formate=formate, Norm=norm,
        Resolution=res if res is not None else sizes(*STD_SIZES),
        FrameRateList=frs if frs is not None else fps(*ALL_RATES),
        VideoBitrateList=vbs if vbs is not None else kbps(*STD_VIDEO_RATES),
        AudioBitrateList=abs_ if abs_ is not None else kbps(64, 96, 128, 192),
        SampleRateList=srs if srs is not None else hz(22050, 32000, 44100, 48000),
        ChannelList=chs,
        VideoEnclist=vencs if vencs is not None else venc,
        AudioEnclist=aencs if aencs is not None else aenc,
    )


def audio(aenc, ab, sr, abs_, srs, *, chs=MONO_STEREO, aencs=None):
    return dict(
        SampleRate=sr, Width=0, Height=0, AudioEncoder=aenc, VideoEncoder="",
        FrameRate=0, AudioBitrate=ab, VideoBitrate=0, Formate=0, Norm=0,
        Resolution="", FrameRateList="", VideoBitrateList="",
        AudioBitrateList=abs_, SampleRateList=srs, ChannelList=chs,
        VideoEnclist="", AudioEnclist=aencs if aencs is not None else aenc,
    )


def h264_device(size, vb, *, largest=None, fr=29.97, ab=128, sr=44100, rates=DEVICE_RATES,
                vencs="libx264,mpeg4"):
    """H.264 baseline in MP4 with AAC: what phones, tablets and players of the
    last years play natively."""
    return video("libx264", "libvo_aacenc", size, fr, vb, ab=ab, sr=sr,
                 res=sizes(*screens_upto(size, largest or size)), frs=fps(*rates),
                 vbs=kbps(*rates_around(vb)), abs_=kbps(64, 96, 128, 160, 192),
                 srs=hz(22050, 32000, 44100, 48000), vencs=vencs, aencs="libvo_aacenc")


def mpeg4_device(size, vb, *, largest=None, fr=29.97, aenc="libvo_aacenc", ab=128, sr=44100,
                 rates=DEVICE_RATES, vencs="mpeg4,libx264", aencs=None):
    """MPEG-4 Part 2 simple profile: older smartphones and players whose decoders
    struggle with H.264."""
    return video("mpeg4", aenc, size, fr, vb, ab=ab, sr=sr,
                 res=sizes(*screens_upto(size, largest or size)), frs=fps(*rates),
                 vbs=kbps(*rates_around(vb)), abs_=kbps(48, 64, 96, 128, 160),
                 srs=hz(22050, 32000, 44100, 48000), vencs=vencs,
                 aencs=aencs or aenc)


def avi_player(size, vb, *, largest=None, fr=29.97, rates=DEVICE_RATES, vencs="mpeg4,libxvid"):
    """MPEG-4 (Xvid-compatible) in AVI with MP3: portable media players."""
    return video("mpeg4", "mp3", size, fr, vb, ab=128, sr=44100,
                 res=sizes(*screens_upto(size, largest or size)), frs=fps(*rates),
                 vbs=kbps(*rates_around(vb)), abs_=kbps(64, 96, 128, 160, 192),
                 srs=hz(22050, 32000, 44100, 48000), vencs=vencs, aencs="mp3")


def wmv_device(size, vb, *, largest=None, fr=29.97, ab=128, rates=DEVICE_RATES):
    return video("wmv2", "wmav2", size, fr, vb, ab=ab, sr=44100,
                 res=sizes(*screens_upto(size, largest or size)), frs=fps(*rates),
                 vbs=kbps(*rates_around(vb)), abs_=kbps(64, 96, 128, 160, 192),
                 srs=hz(22050, 32000, 44100, 48000), vencs="wmv2,wmv1", aencs="wmav2,wmav1")


def h263_phone(vb, *, fr=15, vencs="h263,mpeg4"):
    """Small 3GP clips for feature phones; H.263 only encodes its standard sizes."""
    return video("h263", "libvo_aacenc", (176, 144), fr, vb, ab=48, sr=22050,
                 res=sizes((128, 96), (176, 144), (352, 288)), frs=fps(*PHONE_RATES),
                 vbs=kbps(64, 96, 128, 192, 256, 384), abs_=kbps(16, 24, 32, 48, 64),
                 srs=hz(8000, 11025, 22050, 32000), vencs=vencs, aencs="libvo_aacenc")


def hd(venc, aenc, *, size=(1920, 1080), fr=0, vb=8000, ab=192, sr=48000, rates=ALL_RATES,
       vencs=None, aencs=None, formate=0, norm=0):
    return video(venc, aenc, size, fr, vb, ab=ab, sr=sr,
                 res=sizes((1280, 720), (1440, 1080), (1920, 1080)), frs=fps(*rates),
                 vbs=kbps(4000, 5000, 6000, 8000, 10000, 12000, 15000, 20000),
                 abs_=kbps(128, 192, 256, 320, 384, 448), srs=hz(44100, 48000),
                 chs=SURROUND if aenc == "ac3" else MONO_STEREO,
                 vencs=vencs or venc, aencs=aencs or aenc, formate=formate, norm=norm)


def stereo3d(venc, aenc, aencs, *, vb=4000):
    return video(venc, aenc, (1280, 720), 0, vb, ab=128, sr=44100,
                 res=sizes((640, 480), (854, 480), (1280, 720), (1920, 1080)),
                 frs=fps(*ALL_RATES), vbs=kbps(1000, 1500, 2000, 3000, 4000, 5000, 6000, 8000),
                 abs_=kbps(96, 128, 160, 192), srs=hz(44100, 48000), vencs=venc, aencs=aencs)


def online(venc, aenc, size, vb, *, largest=(1920, 1080), ab=128, sr=44100, srs=None,
           vencs=None, aencs=None):
    return video(venc, aenc, size, 0, vb, ab=ab, sr=sr,
                 res=sizes(*screens_upto(size, largest)), frs=fps(*ALL_RATES),
                 vbs=kbps(*rates_around(vb, 4, 3)), abs_=kbps(64, 96, 128, 160, 192),
                 srs=srs or hz(22050, 44100, 48000), vencs=vencs or venc, aencs=aencs or aenc)


# The rows, in file order: id, category, name, extension, FourCC, icon, values.

PCM_RATES = kbps(768)

ROWS = [
    # Common Video
    (1000, 1, "ASF", ".asf", "asf ", "IconAsf",
     video("msmpeg4", "wmav2", (640, 480), 0, 1200, aencs="wmav2,wmav1")),
    (1001, 1, "MOV", ".mov", "mov ", "IconMov",
     video("libx264", "libvo_aacenc", (640, 480), 0, 1200, vencs="libx264,mpeg4,mjpeg",
           aencs="libvo_aacenc,mp3,pcm_s16be")),
    (1002, 1, "M4V", ".m4v", "m4v ", "IconM4v",
     video("libx264", "libvo_aacenc", (640, 480), 0, 1200, vencs="libx264,mpeg4")),
    (1004, 1, "MP4 Video", ".mp4", "MMP4", "IconMp4",
     video("libx264", "libvo_aacenc", (640, 480), 0, 1200, vencs="libx264,mpeg4",
           aencs="libvo_aacenc,mp3")),
    (1005, 1, "WMV", ".wmv", "wmv ", "IconWmv",
     video("wmv2", "wmav2", (640, 480), 0, 1200, vencs="wmv2,wmv1", aencs="wmav2,wmav1")),
    (1006, 1, "MKV", ".mkv", "mkv ", "IconMkv",
     video("libx264", "libvo_aacenc", (640, 480), 0, 1200,
           vencs="libx264,mpeg4,vp8", aencs="libvo_aacenc,mp3,ac3,libvorbis,flac")),
    (1007, 1, "AVI", ".avi", "avi ", "IconAvi",
     video("mpeg4", "mp3", (640, 480), 0, 1200, vencs="mpeg4,libxvid,msmpeg4,mjpeg,libx264",
           aencs="mp3,ac3,mp2,pcm_s16le")),
    (1008, 1, "xvid", ".avi", "xvid", "IconXvid",
     video("libxvid", "mp3", (640, 480), 0, 1200, aencs="mp3,ac3")),
    (1022, 1, "DIVX", ".avi", "divx", "IconDivx",
     video("divx", "mp3", (640, 480), 0, 1200, aencs="mp3,ac3")),
    (1021, 1, "WEBM", ".webm", "webm", "IconWebm",
     video("vp8", "libvorbis", (640, 480), 0, 1200, abs_=kbps(64, 96, 128, 160, 192, 256))),
    (1009, 1, "DV", ".dv", "dv  ", "IconDv",
     video("dvvideo", "pcm_s16le", (720, 576), 25, 25000, ab=768, sr=48000,
           res=sizes((720, 480), (720, 576)), frs=fps(25, 29.97), vbs=kbps(25000),
           abs_=PCM_RATES, srs=hz(48000), chs=STEREO)),
    (1010, 1, "MPEG-1", ".mpg", "mpg1", "IconMpeg1",
     video("mpeg1video", "mp2", (352, 288), 25, 1150, ab=224, sr=44100,
           res=sizes((320, 240), (352, 240), (352, 288), (640, 480)), frs=fps(*MPEG_RATES),
           vbs=kbps(768, 1000, 1150, 1500, 2000, 3000), abs_=kbps(128, 160, 192, 224, 256),
           srs=hz(32000, 44100, 48000))),
    (1013, 1, "MPEG-2", ".mpg", "mpg2", "IconMpeg2",
     video("mpeg2video", "mp2", (720, 576), 25, 4000, ab=224, sr=48000,
           res=sizes((352, 288), (480, 576), (720, 480), (720, 576), (1280, 720), (1920, 1080)),
           frs=fps(*MPEG_RATES), vbs=kbps(2000, 3000, 4000, 5000, 6000, 8000, 10000),
           abs_=kbps(128, 192, 224, 256, 384), srs=hz(32000, 44100, 48000),
           aencs="mp2,ac3", formate=3, norm=2)),
    (1016, 1, "DVD-Video", ".vob", "vob ", "IconDvdVideo",
     video("mpeg2video", "ac3", (720, 576), 25, 5000, ab=448, sr=48000,
           res=sizes((720, 480), (720, 576)), frs=fps(25, 29.97),
           vbs=kbps(2000, 3000, 4000, 5000, 6000, 8000), abs_=kbps(192, 224, 256, 384, 448),
           srs=hz(48000), chs=SURROUND, aencs="ac3,mp2", formate=8, norm=2)),
    # DVD
    (1023, 1003, "DVD", ".mpg", "BURN", "IconDVD",
     video("mpeg2video", "ac3", (720, 576), 25, 6000, ab=448, sr=48000,
           res=sizes((720, 576)), frs=fps(25), vbs=kbps(6000), abs_=kbps(448),
           srs=hz(32000, 44100, 48000), chs=STEREO)),
    # HD Video
    (1107, 3, "MKV", ".mkv", "mkv ", "IconHDMkv",
     hd("libx264", "ac3", vencs="libx264,mpeg4", aencs="ac3,libvo_aacenc,flac")),
    (1100, 3, "TS", ".ts", "ts  ", "IconHDTs",
     hd("libx264", "ac3", aencs="ac3,mp2,libvo_aacenc")),
    (1101, 3, "TRP", ".trp", "trp ", "IconHDTrp",
     hd("mpeg2video", "ac3", fr=29.97, vb=15000, rates=MPEG_RATES, aencs="ac3,mp2")),
    (1102, 3, "AVI", ".avi", "avi ", "IconHDAvi",
     hd("mpeg4", "ac3", vencs="mpeg4,libxvid,libx264", aencs="ac3,mp3")),
    (1103, 3, "MP4", ".mp4", "MMP4", "IconHDMp4",
     hd("libx264", "libvo_aacenc", vencs="libx264,mpeg4")),
    (1104, 3, "MPG", ".mpg", "mpg ", "IconHDMpg",
     hd("mpeg2video", "ac3", fr=25, vb=15000, rates=MPEG_RATES, aencs="ac3,mp2")),
    (1105, 3, "WMV", ".wmv", "wmv ", "IconHDWmv",
     hd("wmv2", "wmav2", vb=10000, vencs="wmv2,wmv1", aencs="wmav2,wmav1")),
    (1106, 3, "MOV", ".mov", "mov ", "IconHDMov",
     hd("libx264", "libvo_aacenc", vencs="libx264,mpeg4")),
    # Common Audio
    (1200, 2, "MP3", ".mp3", "mp3 ", "IconMp3",
     audio("mp3", 128, 44100, kbps(32, 64, 96, 128, 160, 192, 256, 320),
           hz(22050, 32000, 44100, 48000))),
    (1201, 2, "M4A", ".m4a", "m4a ", "IconM4a",
     audio("libvo_aacenc", 128, 44100, kbps(64, 96, 128, 160, 192, 256, 320),
           hz(22050, 32000, 44100, 48000))),
    (1203, 2, "AC3", ".ac3", "ac3 ", "IconAc3",
     audio("ac3", 384, 48000, kbps(192, 224, 256, 320, 384, 448, 640),
           hz(32000, 44100, 48000), chs=SURROUND)),
    (1204, 2, "aac", ".aac", "aac ", "IconAac",
     audio("libvo_aacenc", 128, 44100, kbps(64, 96, 128, 160, 192, 256, 320),
           hz(22050, 32000, 44100, 48000))),
    (1205, 2, "WMA", ".wma", "wma ", "IconWma",
     audio("wmav2", 128, 44100, kbps(48, 64, 96, 128, 160, 192),
           hz(22050, 32000, 44100, 48000), aencs="wmav2,wmav1")),
    (1206, 2, "WAV", ".wav", "wav ", "IconWav",
     audio("pcm_s16le", 768, 44100, PCM_RATES, hz(8000, 11025, 22050, 32000, 44100, 48000),
           aencs="pcm_s16le,adpcm_ms")),
    (1207, 2, "OGG", ".ogg", "ogg ", "IconOgg",
     audio("libvorbis", 128, 44100, kbps(64, 96, 128, 160, 192, 256, 320),
           hz(22050, 32000, 44100, 48000))),
    (1208, 2, "APE", ".ape", "ape ", "IconApe",
     audio("ape", 768, 44100, PCM_RATES, hz(44100, 48000))),
    (1209, 2, "MKA", ".mka", "mka ", "IconMka",
     audio("libvorbis", 192, 44100, kbps(64, 96, 128, 160, 192, 256, 320, 384, 448),
           hz(22050, 32000, 44100, 48000), chs=SURROUND,
           aencs="libvorbis,mp3,libvo_aacenc,ac3,flac")),
    (1210, 2, "AU", ".au", "au  ", "IconAu",
     audio("pcm_s16be", 768, 44100, PCM_RATES, hz(8000, 11025, 22050, 32000, 44100, 48000))),
    (1211, 2, "AIFF", ".aiff", "aiff", "IconAiff",
     audio("pcm_s16be", 768, 44100, PCM_RATES, hz(22050, 32000, 44100, 48000),
           aencs="pcm_s16be,pcm_s24be")),
    (1212, 2, "FLAC", ".flac", "flac", "IconFlac",
     audio("flac", 768, 44100, PCM_RATES, hz(22050, 32000, 44100, 48000), chs=SURROUND)),
    (1213, 2, "M4B", ".m4b", "m4b ", "IconM4b",
     audio("libvo_aacenc", 64, 44100, kbps(32, 48, 64, 96, 128), hz(22050, 32000, 44100))),
    (1214, 2, "M4R", ".m4r", "m4r ", "IconM4r",
     audio("libvo_aacenc", 128, 44100, kbps(96, 128, 160, 192, 256), hz(32000, 44100, 48000))),
    # Game Hardware
    (1300, 10, "PSP", ".mp4", "MMP4", "IconPSP",
     h264_device((480, 272), 768, largest=(720, 480), sr=48000)),
    (1301, 10, "PS3", ".mp4", "MMP4", "IconPS3", h264_device((720, 480), 2500, largest=(1280, 720))),
    (1302, 10, "PS3 HD", ".mp4", "MMP4", "IconPS3HD",
     h264_device((1920, 1080), 8000, largest=(1920, 1080), ab=192, sr=48000)),
    (1303, 10, "Xbox 360", ".wmv", "wmv ", "IconXbox360", wmv_device((640, 480), 2000)),
    (1304, 10, "Xbox 360 HD", ".wmv", "wmv ", "IconXbox360HD",
     wmv_device((1280, 720), 6000, largest=(1920, 1080), ab=192)),
    (1305, 10, "Wii", ".avi", "avi ", "IconWii",
     video("mjpeg", "pcm_s16le", (640, 480), 29.97, 6000, ab=768, sr=44100,
           res=sizes((320, 240), (512, 384), (640, 480)), frs=fps(15, 20, 24, 25, 29.97, 30),
           vbs=kbps(2000, 3000, 4000, 6000, 8000), abs_=PCM_RATES, srs=hz(22050, 32000, 44100),
           aencs="pcm_s16le")),
    (1306, 10, "NDS", ".dpg", "dpg ", "IconNDS",
     video("mpeg1video", "mp2", (256, 192), 24, 256, ab=128, sr=32000,
           res=sizes((256, 192)), frs=fps(23.97, 24, 25), vbs=kbps(192, 256, 384, 512),
           abs_=kbps(96, 128, 160), srs=hz(22050, 32000), aencs="mp2")),
    # Microsoft Zune
    (1400, 11, "Zune", ".mp4", "MMP4", "IconZune", h264_device((320, 240), 768, largest=(640, 480))),
    (1401, 11, "Zune HD", ".mp4", "MMP4", "IconZuneHD",
     h264_device((480, 272), 1500, largest=(1280, 720))),
    # Sandisk Sansa
    (1500, 15, "E200 serise", ".avi", "avi ", "IconSansaE200",
     avi_player((220, 176), 384, fr=20, rates=(12, 15, 20))),
    (1501, 15, "View", ".mp4", "MMP4", "IconSansaView",
     mpeg4_device((320, 240), 768, vencs="mpeg4")),
    (1502, 15, "Fuze", ".avi", "avi ", "IconSansaFuze",
     avi_player((224, 176), 384, fr=20, largest=(224, 176), rates=(12, 15, 20))),
    # Archos
    (1608, 13, "101 internet tablet", ".mp4", "MMP4", "IconArchos101",
     h264_device((1024, 600), 2500, largest=(1280, 720))),
    (1609, 13, "70 internet tablet", ".mp4", "MMP4", "IconArchos70",
     h264_device((800, 480), 2000, largest=(1280, 720))),
    (1610, 13, "43 internet tablet", ".mp4", "MMP4", "IconArchos43",
     h264_device((480, 272), 1200, largest=(1280, 720))),
    (1611, 13, "28 internet tablet", ".mp4", "MMP4", "IconArchos28",
     h264_device((320, 240), 768, largest=(720, 480))),
    (1612, 13, "7 home tablet", ".mp4", "MMP4", "IconArchos7",
     h264_device((800, 480), 1500, largest=(800, 480))),
    (1613, 13, "5 internet tablet", ".mp4", "MMP4", "IconArchos5",
     h264_device((800, 480), 2000, largest=(1280, 720))),
    (1614, 13, "3 vision(AVI)", ".avi", "avi ", "IconArchos3Vision",
     avi_player((400, 240), 1000, largest=(720, 480))),
    (1602, 13, "605/704/705", ".avi", "avi ", "IconArchos605/704/705",
     avi_player((800, 480), 1500, largest=(800, 480))),
    (1603, 13, "504/604", ".avi", "avi ", "IconArchos504/604",
     avi_player((480, 272), 1000, largest=(720, 480))),
    (1604, 13, "404/405", ".avi", "avi ", "IconArchos404/405",
     avi_player((320, 240), 768, largest=(640, 480))),
    (1605, 13, "AV500/AV700", ".avi", "avi ", "IconArchosAV500/AV700",
     avi_player((640, 480), 1500, largest=(720, 480))),
    (1606, 13, "105", ".avi", "avi ", "IconArchos105",
     avi_player((160, 128), 256, fr=15, rates=(12, 15, 20))),
    (1607, 13, "Player", ".avi", "avi ", "IconArchosPlayer",
     avi_player((320, 240), 768, largest=(640, 480))),
    # Creative ZEN
    (1705, 14, "Creative ZiiO 10", ".mp4", "MMP4", "IconCreativeZiio10",
     h264_device((1024, 600), 2000, largest=(1280, 720))),
    (1706, 14, "ZCreative ZiiO 7", ".mp4", "MMP4", "IconCreativeZiio7",
     h264_device((800, 480), 1500, largest=(1280, 720))),
    (1700, 14, "X-Fi", ".avi", "avi ", "IconZenXFi", avi_player((320, 240), 800)),
    (1701, 14, "X-Fi2", ".avi", "avi ", "IconZenXFi2", avi_player((400, 240), 1000)),
    (1702, 14, "VPLUS", ".avi", "avi ", "IconZenVPlus",
     avi_player((128, 128), 256, fr=15, largest=(160, 128), rates=(12, 15, 20))),
    (1703, 14, "Creative Vision", ".avi", "avi ", "IconCreativeVision",
     avi_player((320, 240), 800, largest=(640, 480))),
    (1704, 14, "Creative MX", ".avi", "avi ", "IconCreativeMX", avi_player((320, 240), 768)),
    # Apple
    (1800, 5, "iPod touch", ".mp4", "MMP4", "IconIPodTouch",
     h264_device((480, 320), 1000, largest=(640, 480))),
    (1812, 5, "iPod touch 4", ".mp4", "MMP4", "IconIPodTouch4",
     h264_device((960, 640), 2000, largest=(1280, 720))),
    (1813, 5, "iPod touch 4 HD", ".mp4", "MMP4", "IconIPodTouch4HD",
     h264_device((1280, 720), 3000, largest=(1280, 720))),
    (1801, 5, "iPod nano", ".mp4", "MMP4", "IconIPodNano",
     h264_device((320, 240), 768, largest=(640, 480))),
    (1802, 5, "iPod classic", ".mp4", "MMP4", "IconIPodClassic",
     h264_device((320, 240), 768, largest=(640, 480))),
    (1803, 5, "iPhone All", ".mp4", "MMP4", "IconIPhone",
     h264_device((480, 320), 1000, largest=(640, 480))),
    (1804, 5, "iPhone 3G", ".mp4", "MMP4", "IconIPhone3G",
     h264_device((480, 320), 1000, largest=(640, 480))),
    (1805, 5, "iPhone 3GS", ".mp4", "MMP4", "IconIPhone3GS",
     h264_device((640, 480), 1500, largest=(640, 480))),
    (1806, 5, "iPhone 4,4S", ".mp4", "MMP4", "IconIPhone4",
     h264_device((960, 640), 2000, largest=(1280, 720))),
    (1807, 5, "iPhone 4,4S HD", ".mp4", "MMP4", "IconIPhone4HD",
     h264_device((1280, 720), 3000, largest=(1920, 1080))),
    (1808, 5, "iPad", ".mp4", "MMP4", "IconIPad",
     h264_device((1024, 768), 2500, largest=(1280, 720))),
    (1809, 5, "iPad,iPad 2 HD", ".mp4", "MMP4", "IconIPad2HD",
     h264_device((1280, 720), 4000, largest=(1280, 720))),
    (1814, 5, "New iPad", ".mp4", "MMP4", "IconNewIPad",
     h264_device((1920, 1080), 6000, largest=(1920, 1080))),
    (1810, 5, "Apple TV", ".mp4", "MMP4", "IconAppleTV",
     h264_device((960, 540), 3000, largest=(1280, 720), ab=160, sr=48000)),
    (1811, 5, "Apple TV HD", ".mp4", "MMP4", "IconAppleTVHD",
     h264_device((1280, 720), 5000, largest=(1920, 1080), ab=160, sr=48000)),
    # Motorola
    (1919, 7, "XOOM", ".mp4", "MMP4", "IconMotorolaXoom",
     h264_device((1280, 720), 2500, largest=(1280, 720))),
    (1920, 7, "RAZR", ".mp4", "MMP4", "IconMotorolaRazr",
     h264_device((960, 540), 2000, largest=(1280, 720))),
    (1912, 7, "Droid 2", ".mp4", "MMP4", "IconMotorolaDroid2",
     h264_device((854, 480), 1500, largest=(1280, 720))),
    (1911, 7, "Droid X", ".mp4", "MMP4", "IconMotorolaDroidX",
     h264_device((854, 480), 1500, largest=(1280, 720))),
    (1900, 7, "Droid", ".mp4", "MMP4", "IconMotorolaDroid",
     h264_device((720, 480), 1200, largest=(720, 480))),
    (1901, 7, "i1", ".mp4", "MMP4", "IconMotorolaI1", mpeg4_device((480, 320), 768)),
    (1902, 7, "XT720", ".mp4", "MMP4", "IconMotorolaXT720",
     h264_device((720, 480), 1200, largest=(720, 480))),
    (1903, 7, "Milestone", ".mp4", "MMP4", "IconMotorolaMilestone",
     h264_device((720, 480), 1200, largest=(720, 480))),
    (1904, 7, "CLIQ", ".mp4", "MMP4", "IconMotorolaCliq", mpeg4_device((480, 320), 768)),
    (1905, 7, "CLIQ XT", ".mp4", "MMP4", "IconMotorolaCliqXT", mpeg4_device((480, 320), 768)),
    (1906, 7, "DEVOUR", ".mp4", "MMP4", "IconMotorolaDevour", mpeg4_device((480, 320), 768)),
    (1907, 7, "Flipout", ".mp4", "MMP4", "IconMotorolaFlipout", mpeg4_device((320, 240), 512)),
    (1908, 7, "BACKFLIP", ".mp4", "MMP4", "IconMotorolaBackflip", mpeg4_device((480, 320), 768)),
    (1909, 7, "DEXT", ".mp4", "MMP4", "IconMotorolaDext", mpeg4_device((480, 320), 768)),
    (1910, 7, "Quench", ".mp4", "MMP4", "IconMotorolaQuench", mpeg4_device((480, 320), 768)),
    # Mobile Phones
    (2018, 12, "Dell Venue Pro", ".mp4", "MMP4", "IconDellVenuePro",
     h264_device((800, 480), 1500, largest=(1280, 720))),
    (2019, 12, "Dell Streak", ".mp4", "MMP4", "IconDellStreak",
     h264_device((800, 480), 1500, largest=(1280, 720))),
    (2000, 12, "Nexus one", ".mp4", "MMP4", "IconNexusOne",
     h264_device((800, 480), 1500, largest=(800, 480))),
    (2002, 12, "3GP", ".3gp", "3gp ", "Icon3gp", h263_phone(128)),
    (2003, 12, "3GP2", ".3g2", "3g2 ", "Icon3g2",
     video("mpeg4", "libvo_aacenc", (176, 144), 15, 192, ab=48, sr=22050,
           res=sizes((128, 96), (176, 144), (352, 288)), frs=fps(*PHONE_RATES),
           vbs=kbps(96, 128, 192, 256, 384, 512), abs_=kbps(16, 24, 32, 48, 64),
           srs=hz(8000, 11025, 22050, 32000), vencs="mpeg4,h263")),
    (2004, 12, "Pocket PC", ".wmv", "wmv ", "IconPocketPC",
     wmv_device((320, 240), 384, fr=20, ab=64, rates=PHONE_RATES)),
    (2005, 12, "Palm Pre", ".mp4", "MMP4", "IconPalmPre",
     h264_device((480, 320), 1000, largest=(640, 480))),
    (2006, 12, "HP IPAQ", ".wmv", "wmv ", "IconHPIpaq",
     wmv_device((320, 240), 512, fr=20, ab=96, rates=PHONE_RATES)),
    (2007, 12, "Palm Pixi", ".mp4", "MMP4", "IconPalmPixi",
     h264_device((400, 320), 768, largest=(480, 320))),
    # HTC
    (2132, 6, "Flyer", ".mp4", "MMP4", "IconHTCFlyer",
     h264_device((1024, 600), 2000, largest=(1280, 720))),
    (2133, 6, "Sensation", ".mp4", "MMP4", "IconHTCSensation",
     h264_device((960, 540), 2000, largest=(1280, 720))),
    (2134, 6, "Vivid", ".mp4", "MMP4", "IconHTCVivid",
     h264_device((960, 540), 2000, largest=(1280, 720))),
    (2116, 6, "HTC Surround", ".mp4", "MMP4", "IconHTCSurround",
     h264_device((800, 480), 1500, largest=(1280, 720))),
    (2117, 6, "HTC HD7", ".mp4", "MMP4", "IconHTCHD7",
     h264_device((800, 480), 1500, largest=(1280, 720))),
    (2115, 6, "Aria", ".mp4", "MMP4", "IconHTCAria", h264_device((480, 320), 768)),
    (2100, 6, "Droid Incredible", ".mp4", "MMP4", "IconHTCDroidIncredible",
     h264_device((800, 480), 1500, largest=(1280, 720))),
    (2101, 6, "Droid Eris", ".mp4", "MMP4", "IconHTCDroidEris", mpeg4_device((480, 320), 768)),
    (2102, 6, "Desire", ".mp4", "MMP4", "IconHTCDesire",
     h264_device((800, 480), 1500, largest=(800, 480))),
    (2103, 6, "Hero", ".mp4", "MMP4", "IconHTCHero", mpeg4_device((480, 320), 768)),
    (2104, 6, "Legend", ".mp4", "MMP4", "IconHTCLegend", mpeg4_device((480, 320), 768)),
    (2105, 6, "Wildfire", ".mp4", "MMP4", "IconHTCWildfire", mpeg4_device((320, 240), 512)),
    (2106, 6, "Magic", ".mp4", "MMP4", "IconHTCMagic", mpeg4_device((480, 320), 768)),
    (2107, 6, "Tattoo", ".mp4", "MMP4", "IconHTCTattoo", mpeg4_device((320, 240), 512)),
    (2108, 6, "Dream", ".mp4", "MMP4", "IconHTCDream", mpeg4_device((480, 320), 768)),
    (2109, 6, "T-Mobile G1", ".mp4", "MMP4", "IconHTCG1", mpeg4_device((480, 320), 768)),
    (2110, 6, "Mytouch 3G", ".mp4", "MMP4", "IconHTCMytouch3G", mpeg4_device((480, 320), 768)),
    (2111, 6, "Diamond", ".mp4", "MMP4", "IconHTCDiamond", mpeg4_device((640, 480), 1000)),
    (2112, 6, "HD2", ".mp4", "MMP4", "IconHTCHD2",
     h264_device((800, 480), 1500, largest=(800, 480))),
    (2113, 6, "EVO 4G", ".mp4", "MMP4", "IconHTCEvo4G",
     h264_device((800, 480), 1500, largest=(1280, 720))),
    (2114, 6, "Android OS", ".mp4", "MMP4", "IconAndroid",
     h264_device((480, 320), 1000, largest=(1280, 720))),
    # BlackBerry
    (2212, 9, "PlayBook", ".mp4", "MMP4", "IconBlackBerryPlayBook",
     h264_device((1024, 600), 2500, largest=(1280, 720))),
    (2211, 9, "Torch 9800", ".mp4", "MMP4", "IconBlackBerryTorch",
     h264_device((480, 360), 1000, largest=(640, 480))),
    (2200, 9, "Tour series", ".mp4", "MMP4", "IconBlackBerryTour", h264_device((480, 360), 768)),
    (2201, 9, "Storm series", ".mp4", "MMP4", "IconBlackBerryStorm",
     h264_device((480, 360), 768, largest=(640, 480))),
    (2202, 9, "Bold series", ".mp4", "MMP4", "IconBlackBerryBold", h264_device((480, 320), 768)),
    (2203, 9, "Curve 8900", ".mp4", "MMP4", "IconBlackBerryCurve8900",
     h264_device((480, 360), 768)),
    (2204, 9, "Curve 8500", ".mp4", "MMP4", "IconBlackBerryCurve8500",
     mpeg4_device((320, 240), 512, fr=24)),
    (2205, 9, "Curve 8300", ".mp4", "MMP4", "IconBlackBerryCurve8300",
     mpeg4_device((320, 240), 384, fr=20, rates=PHONE_RATES)),
    (2206, 9, "Curve 8310", ".mp4", "MMP4", "IconBlackBerryCurve8310",
     mpeg4_device((320, 240), 384, fr=20, rates=PHONE_RATES)),
    (2207, 9, "Pearl Flip", ".mp4", "MMP4", "IconBlackBerryPearlFlip",
     mpeg4_device((320, 240), 384, fr=20, rates=PHONE_RATES)),
    (2208, 9, "Pearl 8800", ".mp4", "MMP4", "IconBlackBerryPearl8800",
     mpeg4_device((240, 180), 256, fr=15, rates=PHONE_RATES)),
    (2209, 9, "Pearl 3G", ".mp4", "MMP4", "IconBlackBerryPearl3G",
     mpeg4_device((320, 240), 512, fr=24)),
    (2210, 9, "Pearl 8100", ".mp4", "MMP4", "IconBlackBerryPearl8100",
     mpeg4_device((240, 180), 256, fr=15, rates=PHONE_RATES)),
    # Nokia
    (2310, 8, "N8", ".mp4", "MMP4", "IconNokiaN8",
     h264_device((640, 360), 1500, largest=(1280, 720))),
    (2311, 8, "N70", ".3gp", "3gp ", "IconNokiaN70",
     video("mpeg4", "libvo_aacenc", (176, 144), 15, 128, ab=64, sr=22050,
           res=sizes((128, 96), (176, 144)), frs=fps(*PHONE_RATES),
           vbs=kbps(64, 96, 128, 192, 256), abs_=kbps(32, 48, 64, 96),
           srs=hz(8000, 11025, 22050, 32000), vencs="mpeg4,h263")),
    (2312, 8, "6300", ".3gp", "3gp ", "IconNokia6300",
     mpeg4_device((320, 240), 256, fr=15, rates=PHONE_RATES, vencs="mpeg4")),
    (2313, 8, "C6", ".mp4", "MMP4", "IconNokiaC6", h264_device((640, 360), 1000)),
    (2314, 8, "5530", ".mp4", "MMP4", "IconNokia5530", mpeg4_device((640, 360), 800)),
    (2300, 8, "N900", ".mp4", "MMP4", "IconNokiaN900", h264_device((800, 480), 1500)),
    (2301, 8, "X6", ".mp4", "MMP4", "IconNokiaX6", h264_device((640, 360), 1000)),
    (2302, 8, "X3", ".3gp", "3gp ", "IconNokiaX3",
     mpeg4_device((320, 240), 256, fr=15, rates=PHONE_RATES, vencs="mpeg4")),
    (2303, 8, "5800 XpressMusic", ".mp4", "MMP4", "IconNokia5800", mpeg4_device((640, 360), 800)),
    (2304, 8, "E63", ".mp4", "MMP4", "IconNokiaE63", mpeg4_device((320, 240), 512)),
    (2305, 8, "5230", ".mp4", "MMP4", "IconNokia5230", mpeg4_device((640, 360), 800)),
    (2306, 8, "E72", ".mp4", "MMP4", "IconNokiaE72", mpeg4_device((320, 240), 512)),
    (2307, 8, "N97", ".mp4", "MMP4", "IconNokiaN97", mpeg4_device((640, 360), 800)),
    (2308, 8, "N95", ".mp4", "MMP4", "IconNokiaN95",
     mpeg4_device((320, 240), 512, largest=(640, 480))),
    (2309, 8, "N73", ".mp4", "MMP4", "IconNokiaN73", mpeg4_device((320, 240), 384, fr=15)),
    # Online Video
    (2408, 4, "Vimeo", ".mp4", "MMP4", "IconVimeo",
     online("libx264", "libvo_aacenc", (1280, 720), 5000, ab=192)),
    (2400, 4, "FLV", ".flv", "flv ", "IconFlv",
     online("flv1", "mp3", (640, 480), 800, largest=(1280, 720), sr=44100,
            srs=hz(11025, 22050, 44100), vencs="flv1,libx264", aencs="mp3,libvo_aacenc")),
    (2401, 4, "F4V", ".f4v", "f4v ", "IconF4v",
     online("libx264", "libvo_aacenc", (640, 480), 1200)),
    (2402, 4, "SWF", ".swf", "swf ", "IconSwf",
     online("flv1", "mp3", (640, 480), 800, largest=(1280, 720), srs=hz(11025, 22050, 44100))),
    (2403, 4, "Youtube Video", ".mp4", "MMP4", "IconYoutube",
     online("libx264", "libvo_aacenc", (854, 480), 1500)),
    (2404, 4, "Youtube Video HD", ".mp4", "MMP4", "IconYoutubeHD",
     online("libx264", "libvo_aacenc", (1280, 720), 5000, ab=192)),
    (2405, 4, "Facebook Video", ".mp4", "MMP4", "IconFacebook",
     online("libx264", "libvo_aacenc", (1280, 720), 2500)),
    (2406, 4, "Yahoo Video", ".flv", "flv ", "IconYahoo",
     online("flv1", "mp3", (640, 480), 1000, largest=(1280, 720), srs=hz(11025, 22050, 44100),
            vencs="flv1,libx264", aencs="mp3,libvo_aacenc")),
    (2407, 4, "Twitter Video", ".mp4", "MMP4", "IconTwitter",
     online("libx264", "libvo_aacenc", (1280, 720), 2500)),
    # Media Players
    (2500, 16, "SONY Walkman", ".mp4", "MMP4", "IconWalkman", h264_device((320, 240), 768)),
    (2501, 16, "Dell Player", ".wmv", "wmv ", "IconDellPlayer", wmv_device((320, 240), 512)),
    (2502, 16, "iRiver P7", ".avi", "avi ", "IconIRiverP7",
     avi_player((480, 272), 1000, largest=(640, 480))),
    (2503, 16, "iRiver SPINN", ".avi", "avi ", "IconIRiverSpinn", avi_player((400, 240), 800)),
    (2504, 16, "iRiver E100", ".avi", "avi ", "IconIRiverE100",
     avi_player((320, 240), 600, fr=15, rates=(12, 15, 20, 24, 25))),
    # LG
    (2601, 18, "Prime", ".mp4", "MMP4", "IconLGPrime", mpeg4_device((400, 240), 512)),
    (2602, 18, "enV touch VX11000", ".mp4", "MMP4", "IconLGEnvTouch",
     mpeg4_device((400, 240), 384, fr=15, rates=PHONE_RATES)),
    (2603, 18, "Xenon GR500", ".mp4", "MMP4", "IconLGXenon",
     mpeg4_device((400, 240), 384, fr=15, rates=PHONE_RATES)),
    (2604, 18, "KP500", ".mp4", "MMP4", "IconLGKP500",
     mpeg4_device((400, 240), 384, fr=15, rates=PHONE_RATES)),
    (2605, 18, "Quantum", ".mp4", "MMP4", "IconLGQuantum",
     h264_device((800, 480), 1500, largest=(1280, 720))),
    (2607, 18, "Bliss UX700", ".mp4", "MMP4", "IconLGBliss",
     mpeg4_device((400, 240), 384, fr=15, rates=PHONE_RATES)),
    (2608, 18, "Spyder II LG840", ".mp4", "MMP4", "IconLGSpyder",
     mpeg4_device((320, 240), 256, fr=15, rates=PHONE_RATES)),
    (2609, 18, "Versa VX9600", ".mp4", "MMP4", "IconLGVersa",
     mpeg4_device((400, 240), 384, fr=15, rates=PHONE_RATES)),
    (2610, 18, "GW820", ".mp4", "MMP4", "IconLGGW820", mpeg4_device((800, 480), 1000)),
    (2611, 18, "Dare VX9700", ".mp4", "MMP4", "IconLGDare",
     mpeg4_device((400, 240), 384, fr=15, rates=PHONE_RATES)),
    (2612, 18, "Vu CU920", ".mp4", "MMP4", "IconLGVu",
     mpeg4_device((400, 240), 384, fr=15, rates=PHONE_RATES)),
    (2613, 18, "Tritan UX840", ".mp4", "MMP4", "IconLGTritan",
     mpeg4_device((320, 240), 256, fr=15, rates=PHONE_RATES)),
    (2614, 18, "Incite CT810", ".mp4", "MMP4", "IconLGIncite",
     mpeg4_device((400, 240), 512, fr=20, rates=PHONE_RATES)),
    # Samsung
    (2756, 19, "Galaxy S X", ".mp4", "MMP4", "IconSamsungGalaxySX",
     h264_device((800, 480), 2000, largest=(1920, 1080))),
    (2707, 19, "Fascinate", ".mp4", "MMP4", "IconSamsungFascinate",
     h264_device((800, 480), 1500, largest=(1280, 720))),
    (2708, 19, "Epic 4G", ".mp4", "MMP4", "IconSamsungEpic4G",
     h264_device((800, 480), 1500, largest=(1280, 720))),
    (2709, 19, "Mesmerize", ".mp4", "MMP4", "IconSamsungMesmerize",
     h264_device((800, 480), 1500, largest=(1280, 720))),
    (2710, 19, "Intercept", ".mp4", "MMP4", "IconSamsungIntercept", mpeg4_device((400, 240), 512)),
    (2712, 19, "Note x", ".mp4", "MMP4", "IconSamsungNote",
     h264_device((1280, 720), 3000, largest=(1920, 1080))),
    (2713, 19, "Solstice", ".mp4", "MMP4", "IconSamsungSolstice",
     mpeg4_device((320, 240), 256, fr=15, rates=PHONE_RATES)),
    (2714, 19, "Reality", ".mp4", "MMP4", "IconSamsungReality",
     mpeg4_device((400, 240), 384, fr=15, rates=PHONE_RATES)),
    (2715, 19, "Mythic", ".mp4", "MMP4", "IconSamsungMythic",
     mpeg4_device((400, 240), 384, fr=15, rates=PHONE_RATES)),
    (2716, 19, "Galaxy Tab", ".mp4", "MMP4", "IconSamsungGalaxyTab",
     h264_device((1024, 600), 2000, largest=(1280, 720))),
    (2717, 19, "Focus", ".mp4", "MMP4", "IconSamsungFocus",
     h264_device((800, 480), 1500, largest=(1280, 720))),
    (2701, 19, "Galaxy S", ".mp4", "MMP4", "IconSamsungGalaxyS",
     h264_device((800, 480), 1500, largest=(1280, 720))),
    (2702, 19, "Captivate", ".mp4", "MMP4", "IconSamsungCaptivate",
     h264_device((800, 480), 1500, largest=(1280, 720))),
    (2703, 19, "i7500", ".mp4", "MMP4", "IconSamsungI7500", mpeg4_device((480, 320), 768)),
    (2704, 19, "Behold", ".mp4", "MMP4", "IconSamsungBehold",
     mpeg4_device((400, 240), 384, fr=15, rates=PHONE_RATES)),
    (2705, 19, "Moment", ".mp4", "MMP4", "IconSamsungMoment",
     mpeg4_device((720, 480), 1000, largest=(800, 480))),
    (2706, 19, "Galaxy Spica", ".mp4", "MMP4", "IconSamsungGalaxySpica",
     mpeg4_device((480, 320), 768)),
    # Sony Ericsson
    (2801, 20, "XPERIA x10", ".mp4", "MMP4", "IconXperiaX10",
     h264_device((854, 480), 1500, largest=(854, 480))),
    (2802, 20, "Xperia X8", ".mp4", "MMP4", "IconXperiaX8", mpeg4_device((480, 320), 768)),
    (2803, 20, "Vivaz", ".mp4", "MMP4", "IconVivaz",
     h264_device((640, 360), 1000, largest=(1280, 720))),
    # 3D Video: odd ids anaglyph, even ids left/right. Only the WMV rows name a
    # default audio encoder; the others leave it to the container's default.
    (2901, 21, "MP4", ".mp4", "MMP4", "Icon3DMp4Anaglyph",
     stereo3d("libx264", "", "libvo_aacenc,mp3")),
    (2902, 21, "MP4", ".mp4", "MMP4", "Icon3DMp4SideBySide",
     stereo3d("libx264", "", "libvo_aacenc,mp3")),
    (2903, 21, "WMV", ".wmv", "wmv ", "Icon3DWmvAnaglyph", stereo3d("wmv2", "wmav2", "wmav2,wmav1")),
    (2904, 21, "WMV", ".wmv", "wmv ", "Icon3DWmvSideBySide", stereo3d("wmv2", "wmav2", "wmav2,wmav1")),
    (2905, 21, "MKV", ".mkv", "mkv ", "Icon3DMkvAnaglyph",
     stereo3d("libx264", "", "libvo_aacenc,ac3,libvorbis")),
    (2906, 21, "MKV", ".mkv", "mkv ", "Icon3DMkvSideBySide",
     stereo3d("libx264", "", "libvo_aacenc,ac3,libvorbis")),
    (2907, 21, "AVI", ".avi", "avi ", "Icon3DAviAnaglyph", stereo3d("mpeg4", "", "mp3,ac3")),
    (2908, 21, "AVI", ".avi", "avi ", "Icon3DAviSideBySide", stereo3d("mpeg4", "", "mp3,ac3")),
    (2909, 21, "Youtube Video HD", ".mp4", "MMP4", "Icon3DYoutubeAnaglyph",
     stereo3d("libx264", "", "libvo_aacenc")),
    (2910, 21, "Youtube Video HD", ".mp4", "MMP4", "Icon3DYoutubeSideBySide",
     stereo3d("libx264", "", "libvo_aacenc")),
]

# Descriptions.

VIDEO_LABELS = {
    "libx264": "H.264", "mpeg4": "MPEG-4", "libxvid": "Xvid MPEG-4", "msmpeg4": "MPEG-4 v3",
    "wmv1": "WMV 7", "wmv2": "WMV 8", "h263": "H.263", "mpeg1video": "MPEG-1",
    "mpeg2video": "MPEG-2", "mjpeg": "Motion JPEG", "flv1": "Flash", "divx": "DivX-compatible MPEG-4",
    "vp8": "VP8", "dvvideo": "DV",
}
AUDIO_LABELS = {
    "libvo_aacenc": "AAC", "mp3": "MP3", "wmav2": "WMA", "wmav1": "WMA", "ac3": "AC-3",
    "mp2": "MPEG layer II", "libvorbis": "Vorbis", "pcm_s16le": "PCM", "pcm_s16be": "big-endian PCM",
    "flac": "FLAC", "ape": "APE lossless",
}
DEVICE_BRANDS = {
    5: "", 6: "HTC", 7: "Motorola", 8: "Nokia", 9: "BlackBerry", 10: "", 11: "", 12: "",
    13: "Archos", 14: "Creative ZEN", 15: "Sandisk Sansa", 16: "", 18: "LG", 19: "Samsung",
    20: "Sony Ericsson",
}


def describe(row):
    rid, cat, name, ext, _fourcc, _icon, v = row
    size = f"{v['Width']}x{v['Height']}"
    vlabel = VIDEO_LABELS.get(v["VideoEncoder"], v["VideoEncoder"])
    alabel = AUDIO_LABELS.get(v["AudioEncoder"], "")
    with_audio = f" with {alabel} audio" if alabel else ""
    if cat == 2:
        return f"{alabel} audio in a {ext} file, {v['SampleRate']} Hz."
    if cat == 1003:
        return "PAL DVD video (MPEG-2 with AC-3 audio) ready to be authored and burned to a disc."
    if cat == 21:
        layout = "red/cyan anaglyph" if rid % 2 else "side-by-side left/right"
        return f"{layout.capitalize()} 3D {vlabel} video in a {ext} file."
    if rid in KEEP_SOURCE_SIZE:
        return f"{vlabel} video{with_audio} in a {ext} file, at the size and frame rate of the source."
    if cat in (1, 3):
        return f"{vlabel} video{with_audio} in a {ext} file, {size} by default."
    if cat == 4:
        return f"{vlabel} video{with_audio} sized for uploading to {name.replace(' HD', '').replace(' Video', '')} ({size})."
    if ext in (".3gp", ".3g2") and cat == 12:
        return f"{vlabel} video{with_audio} at {size} in a {ext} file for mobile phones."
    brand = DEVICE_BRANDS.get(cat, "")
    device = name if not brand or name.lower().startswith(brand.split()[0].lower()) else f"{brand} {name}"
    return f"{vlabel} video{with_audio} at {size} for the {device}."


# Writers.

def format_type(rid, cat):
    if cat == 1:
        return 0 if rid == 1009 else 2
    if cat == 1003:
        return 2
    return {3: 1, 2: 3, 21: 4}.get(cat, 0)


def milli_fps(fr):
    return int(round(float(fr) * 1000))


def write_format_dat(path):
    lines = ["<Product>"]
    for row in ROWS:
        rid, cat, name, ext, fourcc, icon, v = row
        assert len(fourcc) == 4, rid
        three_d = (1 if rid % 2 else 2) if cat == 21 else 0
        cuda = "-1" if v["VideoEncoder"] == "libx264" else "0"
        skip = "False" if rid == 1802 else "True"
        lines.append(
            f'  <FormatInfo id="{rid}" Enabled="True" skip="{skip}" icon={quoteattr(icon)} '
            f'categoryid="{cat}" FourCC="{fourcc}" FormatType="{format_type(rid, cat)}" '
            f'Format3Dtype="{three_d}" Format="{ext}" SupportCUDA="{cuda}">')
        lines.append(f"    <name>{escape(name)}</name>")
        lines.append(f"    <description>{escape(describe(row))}</description>")
        # The 3D rows without a default audio encoder hold blanks there.
        aenc = v["AudioEncoder"] if v["AudioEncoder"] else "  "
        enc = [
            ("Interpolation", 0), ("ResizeStyle", 1), ("SampleRate", v["SampleRate"]),
            ("Width", v["Width"]), ("Height", v["Height"]), ("AudioEncoder", aenc),
            ("VideoEncoder", v["VideoEncoder"]), ("Channels", 2),
            ("FrameRate", milli_fps(v["FrameRate"])), ("AudioBitrate", v["AudioBitrate"] * 1000),
            ("VideoBitrate", v["VideoBitrate"] * 1000), ("Formate", v["Formate"]),
            ("Norm", v["Norm"]), ("VideoVBR", 0), ("AudioVBR", 0), ("SplitStyle", 0),
            ("SplitSize", 0),
        ]
        lines.append("    <EncParam>")
        for tag, value in enc:
            lines.append(f"      <{tag}>{value}</{tag}>")
        lines.append("    </EncParam>")
        children = [
            ("Resolution", v["Resolution"]), ("FrameRate", v["FrameRateList"]),
            ("VideoBitrate", v["VideoBitrateList"]), ("VideoBitrateLevel", ""),
            ("AudioBitrate", v["AudioBitrateList"]), ("AudioBitrateLevel", ""),
            ("SampleRate", v["SampleRateList"]), ("Channel", v["ChannelList"]),
            ("VideoEnclist", v["VideoEnclist"]), ("AudioEnclist", v["AudioEnclist"]),
        ]
        for tag, value in children:
            # Row 1002 has always been written without its audio bit-rate level.
            if rid == 1002 and tag == "AudioBitrateLevel":
                continue
            lines.append(f"    <{tag}>{escape(value)}</{tag}>")
        lines.append("  </FormatInfo>")
    lines.append("</Product>")
    write_crlf(path, lines)


def write_profile_dat(path):
    lines = ["<profile>"]
    for cid, title, ctype, icon, cls, back, font, skip in CATEGORIES:
        attrs = (f'id="{cid}" title={quoteattr(title)} type="{ctype}" icon="{icon}" '
                 f'class="{cls}" BackColor="{back}" FontColor="{font}"')
        if skip is not None:
            attrs += f' skip="{skip}"'
        lines.append(f"  <category {attrs}/>")
    lines.append("</profile>")
    write_crlf(path, lines)


def write_crlf(path, lines):
    text = "\r\n".join(lines) + "\r\n"
    Path(path).write_bytes(text.encode("ascii"))


GROUPS = (("Custom", "UserProfiles"), ("DVD", "DVDProfiles"), ("Format", "FormatsProfiles"),
          ("Device", "DeviceProfiles"))


def write_upc(path):
    """The default user profile file, laid out the way the program's XML printer
    writes it back (four spaces, LF), so the first start changes nothing."""
    by_cat = {}
    for row in ROWS:
        by_cat.setdefault(row[1], []).append(row[0])
    out = ["<Config>"]
    for cls, group in GROUPS:
        out.append(f"    <{group}>")
        if cls == "Custom":
            out.append('        <Category title="Recent" icon="MenuRecent">')
            for rid in FIRST_RUN_RECENT:
                out.append(f'            <Format id="{rid}" skip="false"/>')
            out.append("        </Category>")
            out.append('        <Category title="Favourites" icon="MenuUserDefined">')
            for rid in FAVOURITES:
                out.append(f'            <Format id="{rid}" skip="false"/>')
            out.append("        </Category>")
        else:
            for cid, title, _t, icon, ccls, *_rest in CATEGORIES:
                if ccls != cls or cid not in by_cat:
                    continue
                skip = "false" if cid in VISIBLE_BY_DEFAULT else "true"
                out.append(f"        <Category title={quoteattr(title)} icon=\"{icon}\">")
                for rid in by_cat[cid]:
                    out.append(f'            <Format id="{rid}" skip="{skip}"/>')
                out.append("        </Category>")
        out.append(f"    </{group}>")
    out.append("</Config>")
    Path(path).write_bytes(("\n".join(out) + "\n").encode("ascii"))


def keep_source_size():
    for row in ROWS:
        if row[0] in KEEP_SOURCE_SIZE:
            row[6].update(Width=0, Height=0, FrameRate=0)


def main():
    keep_source_size()
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    ids = [r[0] for r in ROWS]
    assert len(ids) == 214 and len(set(ids)) == 214, len(ids)
    (root / "resources" / "share").mkdir(parents=True, exist_ok=True)
    write_format_dat(root / "resources" / "Format.dat")
    write_profile_dat(root / "resources" / "Profile.dat")
    write_upc(root / "resources" / "share" / "upc.xml")


if __name__ == "__main__":
    main()
