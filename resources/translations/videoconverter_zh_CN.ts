<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Quillbeam</source>
        <translation>Quillbeam</translation>
    </message>
    <message>
        <source>Video Converter</source>
        <translation>视频转换器</translation>
    </message>
    <message>
        <source>Video Converter Information:</source>
        <translation>视频转换器信息：</translation>
    </message>
    <message>
        <source>Quillbeam is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License, version 3 or (at your option) any later version. It comes with ABSOLUTELY NO WARRANTY. The licence text is in the LICENSE file that comes with the program and at &lt;a style=&quot;color: #d6e8ff;&quot; href=&quot;%1&quot;&gt;%1&lt;/a&gt;.</source>
        <translation>Quillbeam 是自由软件：您可以按照 GNU 通用公共许可证（GNU General Public License）第 3 版或（由您选择）任何更高版本的条款重新分发和/或修改它。本软件不提供任何担保。许可证全文见程序随附的 LICENSE 文件以及 &lt;a style=&quot;color: #d6e8ff;&quot; href=&quot;%1&quot;&gt;%1&lt;/a&gt;。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>AdvancedDialog</name>
    <message>
        <source>Profile:</source>
        <translation>预设：</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>编码器：</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>分辨率：</translation>
    </message>
    <message>
        <source>Bit Rate:</source>
        <translation>比特率：</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>帧率：</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音频</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>采样率：</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>声道：</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>分割</translation>
    </message>
    <message>
        <source>Split Size:</source>
        <translation>按大小：</translation>
    </message>
    <message>
        <source>Split Time</source>
        <translation>按时间</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>无损</translation>
    </message>
    <message>
        <source>Copy streams when possible</source>
        <translation>尽可能直接复制流</translation>
    </message>
    <message>
        <source>When a file already has this profile&apos;s codecs, size and frame rate and is not edited, its streams are copied into the new file without converting.</source>
        <translation>当文件已具有此预设的编解码器、尺寸和帧率且未经编辑时，其流将直接复制到新文件中，不进行转换。</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>编辑配置</translation>
    </message>
    <message>
        <source>Auto — to suit each file</source>
        <translation>自动 — 按每个文件决定</translation>
    </message>
    <message>
        <source>Auto — %1 kbps for this file</source>
        <translation>自动 — 此文件 %1 kbps</translation>
    </message>
    <message>
        <source>Keep HDR</source>
        <translation>保留 HDR</translation>
    </message>
    <message>
        <source>HDR videos, as phones record them, stay HDR in 10 bits when this encoder can carry it and the resolution is &quot;Keep Original&quot;. Otherwise they are converted to normal colours that every screen shows.</source>
        <translation>当此编码器支持且分辨率为&quot;Keep Original&quot;时，手机录制的 HDR 视频保持为 10 位 HDR；否则转换为所有屏幕都能正常显示的普通色彩。</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>码率</translation>
    </message>
    <message>
        <source>Constant quality</source>
        <translation>恒定质量</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>目标文件大小</translation>
    </message>
    <message>
        <source>Bit rate: the same rate all through. Constant quality: the same look all through, the file as large as the picture needs. Target file size: the file fits the size given, for instance a messenger&apos;s limit.</source>
        <translation>码率：全程使用同一码率。恒定质量：全程画质一致，文件大小随画面所需。目标文件大小：文件不超过给定大小，例如聊天软件的上限。</translation>
    </message>
    <message>
        <source>Rate Mode:</source>
        <translation>码率模式：</translation>
    </message>
    <message>
        <source>0 to 100: higher looks better and makes a larger file. The encoder&apos;s own number is shown beside it.</source>
        <translation>0 到 100：数值越高画质越好，文件越大。旁边显示编码器自身的数值。</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>The whole file, sound included, ends up at most this large (1 MB = 1,000,000 bytes) and at most 3 % smaller. Encoders that can do so make two passes.</source>
        <translation>整个文件（含声音）最多这么大（1 MB = 1,000,000 字节），最多小 3%。支持的编码器会进行两遍编码。</translation>
    </message>
    <message>
        <source>Faster encoding, or a smaller file at the same quality for more time.</source>
        <translation>编码更快，或者花更多时间在相同画质下得到更小的文件。</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>更快</translation>
    </message>
    <message>
        <source>Smaller files</source>
        <translation>文件更小</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>质量：</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>大小：</translation>
    </message>
</context>
<context>
    <name>BurningDialog</name>
    <message>
        <source>Source:</source>
        <translation>源文件：</translation>
    </message>
    <message>
        <source>Drive:</source>
        <translation>驱动器：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Start Burning</source>
        <translation>开始刻录</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>ISO Image File</source>
        <translation>ISO 映像文件</translation>
    </message>
    <message>
        <source>Save ISO Image File</source>
        <translation>保存 ISO 映像文件</translation>
    </message>
    <message>
        <source>ISO Image (*.iso)</source>
        <translation>ISO 映像 (*.iso)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>No image file was chosen.</source>
        <translation>未选择映像文件。</translation>
    </message>
    <message>
        <source>Burn DVD</source>
        <translation>刻录 DVD</translation>
    </message>
    <message>
        <source>(DVD 1x = 1385 kB/s)</source>
        <translation>（DVD 1x = 1385 kB/s）</translation>
    </message>
    <message>
        <source>Disc Label:</source>
        <translation>光盘标签：</translation>
    </message>
    <message>
        <source>Burning failed.</source>
        <translation>刻录失败。</translation>
    </message>
</context>
<context>
    <name>BurningProgressDlg</name>
    <message>
        <source>Creating ISO:</source>
        <translation>正在创建 ISO：</translation>
    </message>
    <message>
        <source>Burning To Disc:</source>
        <translation>正在刻录到光盘：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Writing Image:</source>
        <translation>正在写入映像：</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Stop Burning</source>
        <translation>停止刻录</translation>
    </message>
    <message>
        <source>The disc is being written. Stopping now leaves a write-once disc unusable.
Stop the burn all the same?</source>
        <translation>正在写入光盘。现在停止会使一次性写入光盘无法再用。
仍要停止刻录吗？</translation>
    </message>
    <message>
        <source>Burning in Progress</source>
        <translation>正在刻录</translation>
    </message>
    <message>
        <source>Burning failed.</source>
        <translation>刻录失败。</translation>
    </message>
    <message>
        <source>The disc was burned.</source>
        <translation>光盘已刻录。</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>打开文件夹</translation>
    </message>
</context>
<context>
    <name>CDVDCreator</name>
    <message>
        <source>dvdauthor is not installed.</source>
        <translation>未安装 dvdauthor。</translation>
    </message>
    <message>
        <source>Authoring the DVD failed: %1</source>
        <translation>创建 DVD 失败：%1</translation>
    </message>
</context>
<context>
    <name>CDvdBurner</name>
    <message>
        <source>%1 is not installed.</source>
        <translation>未安装 %1。</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 失败：%2</translation>
    </message>
    <message>
        <source>No disc drive was chosen.</source>
        <translation>未选择光盘驱动器。</translation>
    </message>
    <message>
        <source>No image file was chosen.</source>
        <translation>未选择映像文件。</translation>
    </message>
    <message>
        <source>Cannot write the image file %1.</source>
        <translation>无法写入映像文件 %1。</translation>
    </message>
    <message>
        <source>%1 ended without writing the disc: %2</source>
        <translation>%1 已结束，但未写入光盘：%2</translation>
    </message>
</context>
<context>
    <name>CEventHandler</name>
    <message>
        <source>Show Window</source>
        <translation>显示窗口</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Quillbeam - converting %1%</source>
        <translation>Quillbeam - 正在转换 %1%</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not available in this version.</source>
        <translation>此版本不提供“%1”。</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>The help was not installed with the program.</source>
        <translation>帮助未随程序一起安装。</translation>
    </message>
    <message>
        <source>No program on this desktop can show the help file %1.</source>
        <translation>此桌面上没有可以显示帮助文件 %1 的程序。</translation>
    </message>
</context>
<context>
    <name>CustomizeDialog</name>
    <message>
        <source>Customize Profile</source>
        <translation>自定义预设</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>全不选</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>配置文件</translation>
    </message>
</context>
<context>
    <name>DiscBurnJob</name>
    <message>
        <source>The file to burn does not exist: %1</source>
        <translation>要刻录的文件不存在：%1</translation>
    </message>
    <message>
        <source>The file to burn is damaged or holds no video: %1</source>
        <translation>要刻录的文件已损坏或不含视频：%1</translation>
    </message>
    <message>
        <source>No disc drive and no image file was chosen.</source>
        <translation>未选择光盘驱动器或映像文件。</translation>
    </message>
    <message>
        <source>The authoring file cannot be written: %1</source>
        <translation>无法写入 DVD 制作文件：%1</translation>
    </message>
</context>
<context>
    <name>DownloadDlg</name>
    <message>
        <source>Download Video</source>
        <translation>下载视频</translation>
    </message>
    <message>
        <source>Video Address:</source>
        <translation>视频地址：</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Download File failed</source>
        <translation>文件下载失败。</translation>
    </message>
    <message>
        <source>%1 MB, %2 MB/s</source>
        <translation>%1 MB，%2 MB/s</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>EditorDialog</name>
    <message>
        <source>Edit Video</source>
        <translation>编辑视频</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>效果</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>裁剪</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>水印</translation>
    </message>
    <message>
        <source>Mirror top to bottom</source>
        <translation>上下镜像</translation>
    </message>
    <message>
        <source>Mirror left to right</source>
        <translation>左右镜像</translation>
    </message>
    <message>
        <source>warnning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>selected video file is not a valid video file.</source>
        <translation>所选文件不是有效的视频文件。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Apply the changes of every tab and close</source>
        <translation>应用所有选项卡的更改并关闭</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Close without the changes not applied</source>
        <translation>关闭，不保留未应用的更改</translation>
    </message>
    <message>
        <source>Apply your changes to 1 entry?</source>
        <translation>将您的更改应用到 1 个条目？</translation>
    </message>
    <message numerus="yes">
        <source>Apply your changes to %n entries?</source>
        <translation>
            <numerusform>将您的更改应用到 %n 个条目？</numerusform>
        </translation>
    </message>
    <message>
        <source>Video Edit</source>
        <translation>编辑视频</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>播放位置</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
</context>
<context>
    <name>FileInfoDialog</name>
    <message>
        <source>File Information</source>
        <translation>文件信息</translation>
    </message>
    <message>
        <source>Detailed information</source>
        <translation>详细信息</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>FileSummary</name>
    <message>
        <source>Name:%1</source>
        <translation>名称：%1</translation>
    </message>
    <message>
        <source>Container:%1</source>
        <translation>容器：%1</translation>
    </message>
    <message>
        <source>File Size:%1</source>
        <translation>文件大小：%1</translation>
    </message>
    <message>
        <source>Duration:%2</source>
        <translation>时长：%2</translation>
    </message>
    <message>
        <source>Resolution:%3</source>
        <translation>分辨率：%3</translation>
    </message>
    <message>
        <source>Video Codec:%1</source>
        <translation>视频编码：%1</translation>
    </message>
    <message>
        <source>Video Bit Rate:%5 kbps</source>
        <translation>视频比特率：%5 kbps</translation>
    </message>
    <message>
        <source>Frame Rate:%6</source>
        <translation>帧率：%6</translation>
    </message>
    <message>
        <source>Audio Codec:%1</source>
        <translation>音频编码：%1</translation>
    </message>
    <message>
        <source>Sample Rate:%7 kHz</source>
        <translation>采样率：%7 kHz</translation>
    </message>
    <message>
        <source>Audio Bit Rate:%8 kbps</source>
        <translation>音频比特率：%8 kbps</translation>
    </message>
    <message>
        <source>Channel:%9 Channel</source>
        <translation>声道：%9</translation>
    </message>
</context>
<context>
    <name>LoadVideoFilesProgressDialog</name>
    <message>
        <source>Apple Video files</source>
        <translation>Apple 视频文件</translation>
    </message>
    <message>
        <source>Apple Music files</source>
        <translation>Apple 音乐文件</translation>
    </message>
    <message>
        <source>Audible Audio</source>
        <translation>Audible 音频</translation>
    </message>
    <message>
        <source>Audible Enhanced Format</source>
        <translation>Audible 增强格式</translation>
    </message>
    <message>
        <source>Adaptive Multi-Rate file</source>
        <translation>自适应多速率文件</translation>
    </message>
    <message>
        <source>MOD File</source>
        <translation>MOD 文件</translation>
    </message>
    <message>
        <source>TOD File</source>
        <translation>TOD 文件</translation>
    </message>
    <message>
        <source>High-definition files</source>
        <translation>高清文件</translation>
    </message>
    <message>
        <source>AVI Video files</source>
        <translation>AVI 视频文件</translation>
    </message>
    <message>
        <source>MPEG4 files</source>
        <translation>MPEG4 文件</translation>
    </message>
    <message>
        <source>MPEG files</source>
        <translation>MPEG 文件</translation>
    </message>
    <message>
        <source>DPG files</source>
        <translation>DPG 文件</translation>
    </message>
    <message>
        <source>3GP files</source>
        <translation>3GP 文件</translation>
    </message>
    <message>
        <source>Windows Media Video</source>
        <translation>Windows Media 视频</translation>
    </message>
    <message>
        <source>Real Media files</source>
        <translation>Real Media 文件</translation>
    </message>
    <message>
        <source>Video CD files</source>
        <translation>VCD 文件</translation>
    </message>
    <message>
        <source>Quick Time files</source>
        <translation>QuickTime 文件</translation>
    </message>
    <message>
        <source>Flash Video files</source>
        <translation>Flash 视频文件</translation>
    </message>
    <message>
        <source>MKV files</source>
        <translation>MKV 文件</translation>
    </message>
    <message>
        <source>Digital Video Files</source>
        <translation>DV 数字视频文件</translation>
    </message>
    <message>
        <source>Microsoft Digital Video Recorder</source>
        <translation>Microsoft 数字视频录像</translation>
    </message>
    <message>
        <source>NUT Files</source>
        <translation>NUT 文件</translation>
    </message>
    <message>
        <source>Raw h.264 Video Files</source>
        <translation>H.264 原始视频文件</translation>
    </message>
    <message>
        <source>Nullsoft Stream Video</source>
        <translation>Nullsoft 流视频</translation>
    </message>
    <message>
        <source>Unprotected VOB File</source>
        <translation>未加密的 VOB 文件</translation>
    </message>
    <message>
        <source>Gif File</source>
        <translation>GIF 文件</translation>
    </message>
    <message>
        <source>MPEG Audio Files</source>
        <translation>MPEG 音频文件</translation>
    </message>
    <message>
        <source>Windows Media Audio File</source>
        <translation>Windows Media 音频文件</translation>
    </message>
    <message>
        <source>Advanced Audio Coding File</source>
        <translation>AAC 文件</translation>
    </message>
    <message>
        <source>Audio Code 3 File</source>
        <translation>AC3 文件</translation>
    </message>
    <message>
        <source>Matroska Audio File</source>
        <translation>Matroska 音频文件</translation>
    </message>
    <message>
        <source>OGG Vorbis Audio File</source>
        <translation>Ogg Vorbis 音频文件</translation>
    </message>
    <message>
        <source>Audio Interleave File Formats</source>
        <translation>AIFF 音频文件</translation>
    </message>
    <message>
        <source>Real Audio Files</source>
        <translation>Real Audio 文件</translation>
    </message>
    <message>
        <source>Tivo File</source>
        <translation>TiVo 文件</translation>
    </message>
    <message>
        <source>Lossless Audio Files</source>
        <translation>无损音频文件</translation>
    </message>
    <message>
        <source>WEBM Files</source>
        <translation>WebM 文件</translation>
    </message>
    <message>
        <source>Loading In Progress...</source>
        <translation>正在加载...</translation>
    </message>
    <message>
        <source>All Supported Formats(%1)</source>
        <translation>所有支持的格式(%1)</translation>
    </message>
    <message>
        <source>loaded file:</source>
        <translation>已加载文件：</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Follows the file&apos;s path.</extracomment>
        <translation>错误</translation>
    </message>
    <message>
        <source> is not a valid multi-media file.</source>
        <translation> 不是有效的多媒体文件。</translation>
    </message>
    <message>
        <source>Loading Files</source>
        <translation>正在加载文件</translation>
    </message>
    <message numerus="yes">
        <source>%n files are not valid multi-media files:</source>
        <translation>
            <numerusform>%n 个文件不是有效的多媒体文件：</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Quillbeam</source>
        <translation>Quillbeam</translation>
    </message>
</context>
<context>
    <name>OpenFolder</name>
    <message>
        <source>Open Folder</source>
        <translation>打开文件夹</translation>
    </message>
    <message>
        <source>No file manager answered, so the folder %1 could not be shown.</source>
        <translation>没有文件管理器响应，因此无法显示文件夹 %1。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Recent</source>
        <translation>最近使用</translation>
    </message>
    <message>
        <source>My Favourites</source>
        <translation>我的收藏</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>收藏</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>Common Video</source>
        <translation>常用视频</translation>
    </message>
    <message>
        <source>Common Audio</source>
        <translation>常用音频</translation>
    </message>
    <message>
        <source>HD Video</source>
        <translation>高清视频</translation>
    </message>
    <message>
        <source>3D Video</source>
        <translation>3D 视频</translation>
    </message>
    <message>
        <source>Online Video</source>
        <translation>在线视频</translation>
    </message>
    <message>
        <source>Game Hardware</source>
        <translation>游戏机</translation>
    </message>
    <message>
        <source>Media Players</source>
        <translation>媒体播放器</translation>
    </message>
    <message>
        <source>Mobile Phones</source>
        <translation>手机</translation>
    </message>
    <message>
        <source>All Profiles</source>
        <translation>所有预设</translation>
    </message>
    <message>
        <source>Get More Profiles</source>
        <translation>获取更多预设</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>现代格式</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>处理</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>浏览...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>输出文件夹：</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>Default Format</source>
        <translation>默认格式</translation>
    </message>
    <message>
        <source>Snapshot Folder:</source>
        <translation>截图文件夹：</translation>
    </message>
    <message>
        <source>Temp Directory</source>
        <translation>临时文件夹</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>CPU Core</source>
        <translation>CPU 核心</translation>
    </message>
    <message>
        <source>Customize CPU core number:</source>
        <translation>自定义 CPU 核心数：</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>Use GPU encoding</source>
        <translation>使用 GPU 编码</translation>
    </message>
    <message>
        <source>Checking the graphics hardware...</source>
        <translation>正在检测显卡...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Reset Default</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Browse Folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Convert Output Directory not exist.</source>
        <translation>输出文件夹不存在。</translation>
    </message>
    <message>
        <source>Snapshot Directory not exist.</source>
        <translation>截图文件夹不存在。</translation>
    </message>
    <message>
        <source>Temp Directory not exist.</source>
        <translation>临时文件夹不存在。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Please restart application to apply settings.</source>
        <translation>请重新启动程序以应用设置。</translation>
    </message>
    <message>
        <source>Intel graphics</source>
        <translation>Intel 显卡</translation>
    </message>
    <message>
        <source>AMD Radeon graphics</source>
        <translation>AMD Radeon 显卡</translation>
    </message>
    <message>
        <source>NVIDIA graphics (NVENC)</source>
        <translation>NVIDIA 显卡 (NVENC)</translation>
    </message>
    <message>
        <source>%1: hardware encoding works on this computer</source>
        <translation>%1：本机可以使用硬件编码</translation>
    </message>
    <message>
        <source>%1: not found usable on this computer</source>
        <translation>%1：本机未找到或无法使用</translation>
    </message>
    <message>
        <source>No usable hardware encoder was found; conversions are encoded by the processor.</source>
        <translation>未找到可用的硬件编码器；转换将由处理器完成编码。</translation>
    </message>
    <message>
        <source>Hardware shown in colour encodes H.264 and HEVC when GPU encoding is on.</source>
        <translation>彩色显示的硬件在开启 GPU 编码后可编码 H.264 和 HEVC。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>The sound track kept where the output has room for one (a device profile, a sound file)</source>
        <translation>输出只能容纳一条音轨时保留的音轨（设备配置文件、音频文件）</translation>
    </message>
    <message>
        <source>Preferred sound language</source>
        <translation>首选音频语言</translation>
    </message>
    <message>
        <source>Keep location data in converted files</source>
        <translation>在转换后的文件中保留位置数据</translation>
    </message>
    <message>
        <source>The GPS position and the phone&apos;s identifiers a camera records</source>
        <translation>相机记录的 GPS 位置和手机标识</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>界面语言</translation>
    </message>
</context>
<context>
    <name>SkinnedDialog</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>TrackLabel</name>
    <message>
        <source>Unknown language</source>
        <translation>未知语言</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>单声道</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 声道</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(默认)</translation>
    </message>
    <message>
        <source>(forced)</source>
        <translation>(强制)</translation>
    </message>
    <message>
        <source>(pictures)</source>
        <translation>(图像)</translation>
    </message>
    <message>
        <source>%1 sound tracks</source>
        <translation>%1 条音轨</translation>
    </message>
    <message>
        <source>%1 of %2 sound tracks</source>
        <translation>%2 条音轨中的 %1 条</translation>
    </message>
    <message>
        <source>1 subtitle track</source>
        <translation>1 条字幕轨</translation>
    </message>
    <message>
        <source>subtitle track not kept</source>
        <translation>不保留字幕轨</translation>
    </message>
    <message>
        <source>%1 subtitle tracks</source>
        <translation>%1 条字幕轨</translation>
    </message>
    <message>
        <source>%1 of %2 subtitle tracks</source>
        <translation>%2 条字幕轨中的 %1 条</translation>
    </message>
</context>
<context>
    <name>Utils</name>
    <message>
        <source>Regular</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自定义</translation>
    </message>
</context>
<context>
    <name>VideoConvertWidget</name>
    <message>
        <source>Edit Profile</source>
        <translation>编辑预设</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Output To Media Library</source>
        <translation>输出到媒体库</translation>
    </message>
    <message>
        <source>Start Convert</source>
        <translation>开始转换</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>预设：</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>输出：</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>进度：</translation>
    </message>
    <message>
        <source>time cost:</source>
        <translation>用时：</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Please select a profile first.</source>
        <translation>请先选择预设。</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>选择输出文件夹</translation>
    </message>
    <message>
        <source>Please Select a format first.</source>
        <translation>请先选择预设。</translation>
    </message>
    <message>
        <source>Please Add File First.</source>
        <translation>请先添加文件。</translation>
    </message>
    <message>
        <source>Please Select a File First.</source>
        <translation>请先选择文件。</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is a file, not a folder.</source>
        <translation>输出文件夹“%1”是一个文件，而不是文件夹。</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; does not exist. Create it?</source>
        <translation>输出文件夹“%1”不存在。要创建吗？</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be created.</source>
        <translation>无法创建输出文件夹“%1”。</translation>
    </message>
    <message>
        <source>Please select a video or audio file first.</source>
        <translation>请先选择视频或音频文件。</translation>
    </message>
    <message>
        <source>Please select a output directory first.</source>
        <translation>请先选择输出文件夹。</translation>
    </message>
    <message>
        <source>Please open a file first.</source>
        <translation>请先打开文件。</translation>
    </message>
    <message>
        <source>Stop Convert</source>
        <translation>停止转换</translation>
    </message>
    <message>
        <source>Convert Finished.</source>
        <translation>转换完成。</translation>
    </message>
    <message>
        <source>The output is %1 seconds shorter than the source: the source file ends early (it may be damaged or incomplete).</source>
        <translation>输出比源文件短 %1 秒：源文件提前结束（可能已损坏或不完整）。</translation>
    </message>
    <message>
        <source>The streams were copied without converting; the output starts %1 seconds before the section&apos;s start, at the key frame there.</source>
        <translation>流已直接复制而未转换；输出从片段开始前 %1 秒处的关键帧开始。</translation>
    </message>
    <message>
        <source>Convert Finished</source>
        <translation>转换完成</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>打开文件夹</translation>
    </message>
    <message>
        <source>Merge Aborted</source>
        <translation>合并已中止</translation>
    </message>
    <message>
        <source>Merge Aborted.</source>
        <translation>合并已中止。</translation>
    </message>
    <message>
        <source>Convert Aborted</source>
        <translation>转换已中止</translation>
    </message>
    <message>
        <source>Convert Aborted.</source>
        <translation>转换已中止。</translation>
    </message>
    <message>
        <source>Merge Failed</source>
        <translation>合并失败</translation>
    </message>
    <message>
        <source>Merge Failed.</source>
        <translation>合并失败。</translation>
    </message>
    <message>
        <source>Convert Failed</source>
        <translation>转换失败</translation>
    </message>
    <message>
        <source>Convert Failed.</source>
        <translation>转换失败。</translation>
    </message>
    <message>
        <source>The reason is unknown.</source>
        <translation>原因未知。</translation>
    </message>
    <message>
        <source>The disk is full. Free some space or choose another output folder.</source>
        <translation>磁盘已满。请释放一些空间或选择其他输出文件夹。</translation>
    </message>
    <message>
        <source>The output folder cannot be written to: no permission. Choose another output folder.</source>
        <translation>无法写入输出文件夹：没有权限。请选择其他输出文件夹。</translation>
    </message>
    <message>
        <source>The output file cannot be written (%1).</source>
        <translation>无法写入输出文件（%1）。</translation>
    </message>
    <message>
        <source>The source file cannot be found. It may have been moved, renamed or deleted.</source>
        <translation>找不到源文件。它可能已被移动、重命名或删除。</translation>
    </message>
    <message>
        <source>The source file cannot be read: no permission.</source>
        <translation>无法读取源文件：没有权限。</translation>
    </message>
    <message>
        <source>This system has no encoder for %1. Choose another profile.</source>
        <translation>本系统没有 %1 的编码器。请选择其他预设。</translation>
    </message>
    <message>
        <source>The source file is damaged or is not a media file this program can read.</source>
        <translation>源文件已损坏，或不是本程序能读取的媒体文件。</translation>
    </message>
    <message>
        <source>The conversion stopped with an error: %1</source>
        <translation>转换因错误而停止：%1</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 帧/秒</translation>
    </message>
    <message>
        <source>%1× real time</source>
        <translation>%1× 实时</translation>
    </message>
    <message>
        <source>file left %1</source>
        <translation>本文件剩余 %1</translation>
    </message>
    <message>
        <source>all left %1</source>
        <translation>全部剩余 %1</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>转换完成</translation>
    </message>
    <message>
        <source>%1 converted, %2 failed.</source>
        <translation>已转换 %1 个，失败 %2 个。</translation>
    </message>
    <message>
        <source>%1 converted.</source>
        <translation>已转换 %1 个。</translation>
    </message>
    <message>
        <source>%1 of %2 files could not be converted.</source>
        <translation>%2 个文件中有 %1 个无法转换。</translation>
    </message>
    <message>
        <source>Point at &quot;Failed&quot; in the Status column to see why.</source>
        <translation>将鼠标指向“状态”列中的“失败”可查看原因。</translation>
    </message>
    <message>
        <source>The disk is full, so the files after it were not started. Free some space or choose another output folder.</source>
        <translation>磁盘已满，因此后面的文件未开始转换。请释放一些空间或选择其他输出文件夹。</translation>
    </message>
    <message>
        <source>The edit settings cannot be applied to this file: %1</source>
        <translation>无法将编辑设置应用于此文件：%1</translation>
    </message>
    <message>
        <source>The source file is too short to convert.</source>
        <translation>源文件太短，无法转换。</translation>
    </message>
    <message>
        <source>The output has %1 frames per second instead of %2: the output format or the device allows no more.</source>
        <translation>输出为每秒 %1 帧，而不是 %2 帧：输出格式或设备不允许更高的帧率。</translation>
    </message>
    <message>
        <source>A conversion is in progress. Stop it?</source>
        <translation>正在转换，要停止吗？</translation>
    </message>
    <message>
        <source>Convert All</source>
        <translation>全部转换</translation>
    </message>
    <message>
        <source>Convert all %1 files again?</source>
        <translation>再次转换全部 %1 个文件？</translation>
    </message>
    <message>
        <source>%1 of %2 files were written with a warning:</source>
        <translation>%2 个文件中有 %1 个写入时带有警告：</translation>
    </message>
    <message>
        <source>Merge %1 entries into one file</source>
        <translation>将 %1 个条目合并为一个文件</translation>
    </message>
    <message>
        <source>%1 entries merged into one file.</source>
        <translation>已将 %1 个条目合并为一个文件。</translation>
    </message>
    <message>
        <source>Burn to Disc</source>
        <translation>刻录到光盘</translation>
    </message>
    <message>
        <source>the profile&apos;s device plays one sound track</source>
        <translation>该配置文件的设备只播放一条音轨</translation>
    </message>
    <message>
        <source>the output format holds one sound track</source>
        <translation>输出格式只能容纳一条音轨</translation>
    </message>
    <message>
        <source>the output format holds no subtitles</source>
        <translation>输出格式不能容纳字幕</translation>
    </message>
    <message>
        <source>the output format holds text subtitles only, not pictures</source>
        <translation>输出格式只能容纳文本字幕，不能容纳图像字幕</translation>
    </message>
    <message>
        <source>they cannot be converted</source>
        <translation>它们无法转换</translation>
    </message>
    <message>
        <source>the entries differ in their sound tracks, so the merged file keeps one of each</source>
        <translation>各条目的音轨不同，因此合并后的文件每个条目只保留一条音轨</translation>
    </message>
    <message>
        <source>a merged file holds no subtitles</source>
        <translation>合并后的文件不包含字幕</translation>
    </message>
    <message>
        <source>%1 of %2 sound tracks were not kept: %3.</source>
        <translation>%2 条音轨中有 %1 条未保留：%3。</translation>
    </message>
    <message>
        <source>%1 of %2 subtitle tracks were not kept: %3.</source>
        <translation>%2 条字幕轨中有 %1 条未保留：%3。</translation>
    </message>
</context>
<context>
    <name>VideoEditTab</name>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>透明度：</translation>
    </message>
    <message>
        <source>Horizontal Space:</source>
        <translation>水平边距：</translation>
    </message>
    <message>
        <source>Vertical Space:</source>
        <translation>垂直边距：</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>不透明度：</translation>
    </message>
</context>
<context>
    <name>VideoEditTabCrop</name>
    <message>
        <source>Keep Original</source>
        <translation>保持原样</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>16:9</source>
        <translation>16:9</translation>
    </message>
    <message>
        <source>4:3</source>
        <translation>4:3</translation>
    </message>
    <message>
        <source>3:2</source>
        <translation>3:2</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>缩放：</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>左：</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>上：</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio</source>
        <translation>保持宽高比</translation>
    </message>
    <message>
        <source>Cropped Area Size:</source>
        <translation>裁剪区域大小：</translation>
    </message>
    <message>
        <source>X</source>
        <translation>×</translation>
    </message>
    <message>
        <source>Tip:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Ctrl+Arrow key: Adjust the crop area location; Shift+Arrow key:Zoom the crop area.</source>
        <translation>Ctrl+方向键：调整裁剪区域的位置；Shift+方向键：缩放裁剪区域。</translation>
    </message>
    <message>
        <source>Show result</source>
        <translation>显示结果</translation>
    </message>
    <message>
        <source>Show the picture cropped in the preview</source>
        <translation>在预览中显示裁剪后的画面</translation>
    </message>
</context>
<context>
    <name>VideoEditTabEffect</name>
    <message>
        <source>Contrast</source>
        <translation>对比度</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>饱和度</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>No Effect</source>
        <translation>无效果</translation>
    </message>
    <message>
        <source>Deshake</source>
        <translation>防抖</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>锐化</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>模糊</translation>
    </message>
    <message>
        <source>Negate</source>
        <translation>负片</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Repeat Odd Field</source>
        <translation>重复奇场</translation>
    </message>
    <message>
        <source>Repeat Even Field</source>
        <translation>重复偶场</translation>
    </message>
    <message>
        <source>Odd Interpolate</source>
        <translation>奇场插值</translation>
    </message>
    <message>
        <source>Even Interpolate</source>
        <translation>偶场插值</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>效果</translation>
    </message>
    <message>
        <source>Deinterlacing</source>
        <translation>去隔行</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
</context>
<context>
    <name>VideoEditTabSubtitle</name>
    <message>
        <source>Enable the plug-in subtitle</source>
        <translation>使用外挂字幕</translation>
    </message>
    <message>
        <source>Enable customized style</source>
        <translation>使用自定义样式</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>incorrect subtitle file!</source>
        <translation>字幕文件无效！</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>subtitle files(*.srt *.ass *.ssa)</source>
        <translation>字幕文件(*.srt *.ass *.ssa)</translation>
    </message>
    <message>
        <source>Draw one of this file&apos;s own subtitle tracks into the picture, or a subtitle file</source>
        <translation>将此文件自带的一条字幕轨道或一个字幕文件绘制到画面中</translation>
    </message>
    <message>
        <source>Subtitle file</source>
        <translation>字幕文件</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>轨道 %1</translation>
    </message>
</context>
<context>
    <name>VideoEditTabWatermark</name>
    <message>
        <source>Image Watermark</source>
        <translation>图片水印</translation>
    </message>
    <message>
        <source>Image Size:</source>
        <translation>图片大小：</translation>
    </message>
    <message>
        <source>X</source>
        <translation>×</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The watermark image &quot;%1&quot; is missing or is not a picture.</source>
        <translation>水印图片“%1”不存在或不是图片。</translation>
    </message>
    <message>
        <source>Select Image Files</source>
        <translation>选择图片文件</translation>
    </message>
    <message>
        <source>All Images (*.tiff *.tif *.gif *.png *.jpg *.jpeg *.jfif *.bmp *.ico *.emf *.wmf);;Tag Image File Format (*.tiff);;Tag Image File Format (*.tif);;CompuServe GIF (*.gif);;Portable Network Graphics (*.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;JPEG Image File (*.jfif);;Bitmaps (*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)</source>
        <translation>所有图片 (*.tiff *.tif *.gif *.png *.jpg *.jpeg *.jfif *.bmp *.ico *.emf *.wmf);;TIFF 图像 (*.tiff);;TIFF 图像 (*.tif);;CompuServe GIF (*.gif);;PNG 图像 (*.png);;JPEG 图像 (*.jpg);;JPEG 图像 (*.jpeg);;JPEG 图像 (*.jfif);;位图 (*.bmp);;图标 (*.ico);;增强型图元文件 (*.emf);;图元文件 (*.wmf)</translation>
    </message>
    <message>
        <source>Enable Watermark</source>
        <translation>启用水印</translation>
    </message>
    <message>
        <source>Text Watermark</source>
        <translation>文字水印</translation>
    </message>
</context>
<context>
    <name>VideoListCommands</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Convert In Progress. Files could not be removed until convert finished.</source>
        <translation>正在转换。转换完成前无法移除文件。</translation>
    </message>
    <message>
        <source>Open Video Files</source>
        <translation>打开视频文件</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>打开文件夹</translation>
    </message>
    <message numerus="yes">
        <source>Remove all %n file(s) from the list?</source>
        <translation>
            <numerusform>从列表中移除全部 %n 个文件？</numerusform>
        </translation>
    </message>
    <message>
        <source>Sound tracks:</source>
        <translation>音轨：</translation>
    </message>
    <message>
        <source>Subtitle tracks:</source>
        <translation>字幕轨：</translation>
    </message>
    <message>
        <source>Chapters:</source>
        <translation>章节：</translation>
    </message>
</context>
<context>
    <name>VideoListModel</name>
    <message>
        <source>%1 (missing)</source>
        <translation>%1（缺失）</translation>
    </message>
    <message>
        <source>The file %1 is missing.</source>
        <translation>文件 %1 不存在。</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Joins the parts of a list row a screen reader reads: &quot;clip.mp4, 00:01:30, Done&quot;.</extracomment>
        <translation>，</translation>
    </message>
    <message>
        <source>Crop: %1×%2 from (%3, %4)</source>
        <translation>裁剪：%1×%2，起点 (%3, %4)</translation>
    </message>
    <message>
        <source>brightness %1</source>
        <translation>亮度 %1</translation>
    </message>
    <message>
        <source>contrast %1</source>
        <translation>对比度 %1</translation>
    </message>
    <message>
        <source>saturation %1</source>
        <translation>饱和度 %1</translation>
    </message>
    <message>
        <source>volume %1</source>
        <translation>音量 %1</translation>
    </message>
    <message>
        <source>sharpen</source>
        <translation>锐化</translation>
    </message>
    <message>
        <source>deshake</source>
        <translation>防抖</translation>
    </message>
    <message>
        <source>blur</source>
        <translation>模糊</translation>
    </message>
    <message>
        <source>negative</source>
        <translation>负片</translation>
    </message>
    <message>
        <source>deinterlace</source>
        <translation>去隔行</translation>
    </message>
    <message>
        <source>Effects: %1</source>
        <translation>效果：%1</translation>
    </message>
    <message>
        <source>Subtitles: %1</source>
        <translation>字幕：%1</translation>
    </message>
    <message>
        <source>Watermark: &quot;%1&quot;</source>
        <translation>水印：“%1”</translation>
    </message>
    <message>
        <source>Watermark: %1</source>
        <translation>水印：%1</translation>
    </message>
    <message>
        <source>Mirrored left to right</source>
        <translation>左右镜像</translation>
    </message>
    <message>
        <source>Mirrored top to bottom</source>
        <translation>上下镜像</translation>
    </message>
    <message>
        <source>Done, with a warning</source>
        <translation>完成，有警告</translation>
    </message>
    <message>
        <source>Edited:</source>
        <translation>已编辑：</translation>
    </message>
</context>
<context>
    <name>VideoListPopupMenu</name>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Edit Effect</source>
        <translation>编辑效果</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部移除</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>文件信息</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Convert All</source>
        <translation>全部转换</translation>
    </message>
    <message>
        <source>Convert Selected</source>
        <translation>转换所选</translation>
    </message>
    <message>
        <source>Audio Tracks</source>
        <translation>音轨</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>All Tracks</source>
        <translation>所有音轨</translation>
    </message>
    <message>
        <source>Default Track Only</source>
        <translation>仅默认音轨</translation>
    </message>
    <message>
        <source>All Subtitles</source>
        <translation>所有字幕</translation>
    </message>
    <message>
        <source>No Subtitles</source>
        <translation>无字幕</translation>
    </message>
    <message>
        <source>output track %1</source>
        <translation>输出轨道 %1</translation>
    </message>
    <message>
        <source>Ticked tracks are written in the order ticked</source>
        <translation>勾选的轨道按勾选顺序写入</translation>
    </message>
</context>
<context>
    <name>VideoListWidget</name>
    <message>
        <source>Files to convert</source>
        <translation>要转换的文件</translation>
    </message>
</context>
<context>
    <name>VideoMenuBarWidget</name>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>Download Video</source>
        <translation>下载视频</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>添加文件夹</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>文件信息</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Video Edit</source>
        <translation>编辑视频</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部移除</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Merge Into One File</source>
        <translation>合并为一个文件</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Customize Profile</source>
        <translation>自定义预设</translation>
    </message>
    <message>
        <source>Open Output Directory</source>
        <translation>打开输出文件夹</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Post Task Actions</source>
        <translation>完成后操作</translation>
    </message>
    <message>
        <source>Do Nothing</source>
        <translation>不执行操作</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>退出程序</translation>
    </message>
    <message>
        <source>Shutdown Computer</source>
        <translation>关闭计算机</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>在线帮助</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>技术支持</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Check Update</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Product Page</source>
        <translation>产品页面</translation>
    </message>
    <message>
        <source>Convert All</source>
        <translation>全部转换</translation>
    </message>
    <message>
        <source>Help Contents</source>
        <translation>帮助内容</translation>
    </message>
</context>
<context>
    <name>VideoPlayerWidget</name>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>后退</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>前进</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>Open Snapshot Folder</source>
        <translation>打开截图文件夹</translation>
    </message>
    <message>
        <source>Change Snapshot Folder</source>
        <translation>更改截图文件夹</translation>
    </message>
    <message>
        <source>Snapshot Format</source>
        <translation>截图格式</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>BMP</source>
        <translation>BMP</translation>
    </message>
    <message>
        <source>warnning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>selected video file is not a valid video file.</source>
        <translation>所选文件不是有效的视频文件。</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>声音</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>播放位置</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
</context>
<context>
    <name>VideoProfileMenuWidget</name>
    <message>
        <source>Customize</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>size of the source</source>
        <translation>源文件尺寸</translation>
    </message>
    <message>
        <source>frame rate of the source</source>
        <translation>源文件帧率</translation>
    </message>
    <message>
        <source>Video: %1, %2, %3, %4</source>
        <translation>视频：%1，%2，%3，%4</translation>
    </message>
    <message>
        <source>lossless</source>
        <translation>无损</translation>
    </message>
    <message>
        <source>Audio: %1, %2, %3, %4</source>
        <translation>音频：%1，%2，%3，%4</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>constant quality %1 (%2 %3)</source>
        <translation>恒定质量 %1（%2 %3）</translation>
    </message>
    <message>
        <source>file size %1 MB</source>
        <translation>文件大小 %1 MB</translation>
    </message>
</context>
<context>
    <name>VideoRenameDlg</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>new name:</source>
        <translation>新名称：</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>VideoTitleBarWidget</name>
    <message>
        <source>Quillbeam</source>
        <translation>Quillbeam</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>VideoToolBarWidget</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>效果</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>合并</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Add Files...</source>
        <translation>添加文件...</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>添加文件夹...</translation>
    </message>
    <message>
        <source>More Ways to Add</source>
        <translation>更多添加方式</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
</context>
<context>
    <name>VideoTrimDialog</name>
    <message>
        <source>Clip</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>前进</translation>
    </message>
    <message>
        <source>Go to the start of the section</source>
        <translation>转到片段开头</translation>
    </message>
    <message>
        <source>Start here</source>
        <translation>将起点设在此处</translation>
    </message>
    <message>
        <source>End here</source>
        <translation>将终点设在此处</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部移除</translation>
    </message>
    <message>
        <source>warnning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>selected video file is not a valid video file.</source>
        <translation>所选文件不是有效的视频文件。</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>End</source>
        <translation>结束</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>视频</translation>
    </message>
</context>
<context>
    <name>VideoTrimDialogSectionChooser</name>
    <message>
        <source>Drag to set the start</source>
        <translation>拖动以设置起点</translation>
    </message>
    <message>
        <source>Drag to set the end</source>
        <translation>拖动以设置终点</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>播放位置</translation>
    </message>
</context>
<context>
    <name>WelcomeWidget</name>
    <message>
        <source>Add Files</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>添加文件夹</translation>
    </message>
    <message>
        <source>Click </source>
        <extracomment>One sentence with the add-files and add-folder buttons in it: &quot;Click [files] or [folder] to start.&quot;</extracomment>
        <translation>点击 </translation>
    </message>
    <message>
        <source> or </source>
        <extracomment>Between the add-files and the add-folder button.</extracomment>
        <translation> 或 </translation>
    </message>
    <message>
        <source> to start. </source>
        <extracomment>After the add-folder button; ends the sentence.</extracomment>
        <translation> 开始。</translation>
    </message>
    <message>
        <source>Drag and drop your file here or</source>
        <translation>将文件拖放到此处，或</translation>
    </message>
</context>
</TS>
