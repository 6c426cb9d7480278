<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Quillbeam</source>
        <translation>Quillbeam</translation>
    </message>
    <message>
        <source>Video Converter</source>
        <translation>Videokonverter</translation>
    </message>
    <message>
        <source>Video Converter Information:</source>
        <translation>Informationen zum Videokonverter:</translation>
    </message>
    <message>
        <source>Quillbeam is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License, version 3 or (at your option) any later version. It comes with ABSOLUTELY NO WARRANTY. The licence text is in the LICENSE file that comes with the program and at &lt;a style=&quot;color: #d6e8ff;&quot; href=&quot;%1&quot;&gt;%1&lt;/a&gt;.</source>
        <translation>Quillbeam ist freie Software: Sie können sie unter den Bedingungen der GNU General Public License, Version 3 oder (nach Ihrer Wahl) jeder späteren Version, weitergeben und/oder verändern. Sie wird OHNE JEDE GEWÄHRLEISTUNG bereitgestellt. Der Lizenztext steht in der Datei LICENSE, die dem Programm beiliegt, und unter &lt;a style=&quot;color: #d6e8ff;&quot; href=&quot;%1&quot;&gt;%1&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>AdvancedDialog</name>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encoder:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Bit Rate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Aufteilen</translation>
    </message>
    <message>
        <source>Split Size:</source>
        <translation>Nach Größe:</translation>
    </message>
    <message>
        <source>Split Time</source>
        <translation>Nach Zeit</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>Verlustfrei</translation>
    </message>
    <message>
        <source>Copy streams when possible</source>
        <translation>Streams nach Möglichkeit kopieren</translation>
    </message>
    <message>
        <source>When a file already has this profile&apos;s codecs, size and frame rate and is not edited, its streams are copied into the new file without converting.</source>
        <translation>Hat eine Datei bereits die Codecs, die Größe und die Bildrate dieses Profils und ist sie nicht bearbeitet, werden ihre Streams ohne Konvertierung in die neue Datei kopiert.</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Profil bearbeiten</translation>
    </message>
    <message>
        <source>Auto — to suit each file</source>
        <translation>Auto — passend zu jeder Datei</translation>
    </message>
    <message>
        <source>Auto — %1 kbps for this file</source>
        <translation>Auto — %1 kbps für diese Datei</translation>
    </message>
    <message>
        <source>Keep HDR</source>
        <translation>HDR beibehalten</translation>
    </message>
    <message>
        <source>HDR videos, as phones record them, stay HDR in 10 bits when this encoder can carry it and the resolution is &quot;Keep Original&quot;. Otherwise they are converted to normal colours that every screen shows.</source>
        <translation>HDR-Videos, wie Telefone sie aufnehmen, bleiben HDR mit 10 Bit, wenn dieser Encoder es tragen kann und die Auflösung &quot;Keep Original&quot; ist. Sonst werden sie in normale Farben umgewandelt, die jeder Bildschirm zeigt.</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Constant quality</source>
        <translation>Konstante Qualität</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Zieldateigröße</translation>
    </message>
    <message>
        <source>Bit rate: the same rate all through. Constant quality: the same look all through, the file as large as the picture needs. Target file size: the file fits the size given, for instance a messenger&apos;s limit.</source>
        <translation>Bitrate: durchgehend dieselbe Rate. Konstante Qualität: durchgehend dasselbe Bild, die Datei so groß, wie das Bild es braucht. Zieldateigröße: die Datei passt in die angegebene Größe, etwa das Limit eines Messengers.</translation>
    </message>
    <message>
        <source>Rate Mode:</source>
        <translation>Ratenmodus:</translation>
    </message>
    <message>
        <source>0 to 100: higher looks better and makes a larger file. The encoder&apos;s own number is shown beside it.</source>
        <translation>0 bis 100: höher sieht besser aus und ergibt eine größere Datei. Daneben steht der eigene Wert des Encoders.</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>The whole file, sound included, ends up at most this large (1 MB = 1,000,000 bytes) and at most 3 % smaller. Encoders that can do so make two passes.</source>
        <translation>Die ganze Datei samt Ton wird höchstens so groß (1 MB = 1.000.000 Byte) und höchstens 3 % kleiner. Encoder, die es können, arbeiten in zwei Durchgängen.</translation>
    </message>
    <message>
        <source>Faster encoding, or a smaller file at the same quality for more time.</source>
        <translation>Schneller kodieren, oder bei gleicher Qualität eine kleinere Datei mit mehr Zeit.</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Schneller</translation>
    </message>
    <message>
        <source>Smaller files</source>
        <translation>Kleinere Dateien</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualität:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
</context>
<context>
    <name>BurningDialog</name>
    <message>
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>Drive:</source>
        <translation>Laufwerk:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Start Burning</source>
        <translation>Brennen starten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>ISO Image File</source>
        <translation>ISO-Abbilddatei</translation>
    </message>
    <message>
        <source>Save ISO Image File</source>
        <translation>ISO-Abbilddatei speichern</translation>
    </message>
    <message>
        <source>ISO Image (*.iso)</source>
        <translation>ISO-Abbild (*.iso)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>No image file was chosen.</source>
        <translation>Es wurde keine Abbilddatei gewählt.</translation>
    </message>
    <message>
        <source>Burn DVD</source>
        <translation>DVD brennen</translation>
    </message>
    <message>
        <source>(DVD 1x = 1385 kB/s)</source>
        <translation>(DVD 1x = 1385 kB/s)</translation>
    </message>
    <message>
        <source>Disc Label:</source>
        <translation>Disc-Bezeichnung:</translation>
    </message>
    <message>
        <source>Burning failed.</source>
        <translation>Das Brennen ist fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>BurningProgressDlg</name>
    <message>
        <source>Creating ISO:</source>
        <translation>ISO wird erstellt:</translation>
    </message>
    <message>
        <source>Burning To Disc:</source>
        <translation>Brennen auf Disc:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Writing Image:</source>
        <translation>Abbild wird geschrieben:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Stop Burning</source>
        <translation>Brennen abbrechen</translation>
    </message>
    <message>
        <source>The disc is being written. Stopping now leaves a write-once disc unusable.
Stop the burn all the same?</source>
        <translation>Die Disc wird gerade beschrieben. Ein Abbruch jetzt macht eine nur einmal beschreibbare Disc unbrauchbar.
Das Brennen trotzdem abbrechen?</translation>
    </message>
    <message>
        <source>Burning in Progress</source>
        <translation>Brennvorgang läuft</translation>
    </message>
    <message>
        <source>Burning failed.</source>
        <translation>Das Brennen ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The disc was burned.</source>
        <translation>Die Disc wurde gebrannt.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
</context>
<context>
    <name>CDVDCreator</name>
    <message>
        <source>dvdauthor is not installed.</source>
        <translation>dvdauthor ist nicht installiert.</translation>
    </message>
    <message>
        <source>Authoring the DVD failed: %1</source>
        <translation>Die DVD konnte nicht erstellt werden: %1</translation>
    </message>
</context>
<context>
    <name>CDvdBurner</name>
    <message>
        <source>%1 is not installed.</source>
        <translation>%1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>No disc drive was chosen.</source>
        <translation>Es wurde kein Laufwerk gewählt.</translation>
    </message>
    <message>
        <source>No image file was chosen.</source>
        <translation>Es wurde keine Abbilddatei gewählt.</translation>
    </message>
    <message>
        <source>Cannot write the image file %1.</source>
        <translation>Die Abbilddatei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 ended without writing the disc: %2</source>
        <translation>%1 wurde beendet, ohne die Disc zu beschreiben: %2</translation>
    </message>
</context>
<context>
    <name>CEventHandler</name>
    <message>
        <source>Show Window</source>
        <translation>Fenster anzeigen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Quillbeam - converting %1%</source>
        <translation>Quillbeam – Konvertierung %1 %</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not available in this version.</source>
        <translation>„%1“ ist in dieser Version nicht verfügbar.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>The help was not installed with the program.</source>
        <translation>Die Hilfe wurde nicht mit dem Programm installiert.</translation>
    </message>
    <message>
        <source>No program on this desktop can show the help file %1.</source>
        <translation>Kein Programm auf diesem Desktop kann die Hilfedatei %1 anzeigen.</translation>
    </message>
</context>
<context>
    <name>CustomizeDialog</name>
    <message>
        <source>Customize Profile</source>
        <translation>Profile anpassen</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Alle abwählen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
</context>
<context>
    <name>DiscBurnJob</name>
    <message>
        <source>The file to burn does not exist: %1</source>
        <translation>Die zu brennende Datei existiert nicht: %1</translation>
    </message>
    <message>
        <source>The file to burn is damaged or holds no video: %1</source>
        <translation>Die zu brennende Datei ist beschädigt oder enthält kein Video: %1</translation>
    </message>
    <message>
        <source>No disc drive and no image file was chosen.</source>
        <translation>Es wurde weder ein Laufwerk noch eine Abbilddatei gewählt.</translation>
    </message>
    <message>
        <source>The authoring file cannot be written: %1</source>
        <translation>Die Authoring-Datei kann nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>DownloadDlg</name>
    <message>
        <source>Download Video</source>
        <translation>Video herunterladen</translation>
    </message>
    <message>
        <source>Video Address:</source>
        <translation>Video-Adresse:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Download File failed</source>
        <translation>Die Datei konnte nicht heruntergeladen werden.</translation>
    </message>
    <message>
        <source>%1 MB, %2 MB/s</source>
        <translation>%1 MB, %2 MB/s</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>EditorDialog</name>
    <message>
        <source>Edit Video</source>
        <translation>Video bearbeiten</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>Mirror top to bottom</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Mirror left to right</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>warnning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>selected video file is not a valid video file.</source>
        <translation>Die gewählte Datei ist keine gültige Videodatei.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Apply the changes of every tab and close</source>
        <translation>Die Änderungen aller Reiter übernehmen und schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close without the changes not applied</source>
        <translation>Ohne die nicht übernommenen Änderungen schließen</translation>
    </message>
    <message>
        <source>Apply your changes to 1 entry?</source>
        <translation>Ihre Änderungen auf 1 Eintrag anwenden?</translation>
    </message>
    <message numerus="yes">
        <source>Apply your changes to %n entries?</source>
        <translation>
            <numerusform>Ihre Änderungen auf %n Eintrag anwenden?</numerusform>
            <numerusform>Ihre Änderungen auf %n Einträge anwenden?</numerusform>
        </translation>
    </message>
    <message>
        <source>Video Edit</source>
        <translation>Video bearbeiten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stummschalten</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
</context>
<context>
    <name>FileInfoDialog</name>
    <message>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>Detailed information</source>
        <translation>Detaillierte Informationen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>FileSummary</name>
    <message>
        <source>Name:%1</source>
        <translation>Name: %1</translation>
    </message>
    <message>
        <source>Container:%1</source>
        <translation>Container: %1</translation>
    </message>
    <message>
        <source>File Size:%1</source>
        <translation>Dateigröße: %1</translation>
    </message>
    <message>
        <source>Duration:%2</source>
        <translation>Dauer: %2</translation>
    </message>
    <message>
        <source>Resolution:%3</source>
        <translation>Auflösung: %3</translation>
    </message>
    <message>
        <source>Video Codec:%1</source>
        <translation>Video-Codec: %1</translation>
    </message>
    <message>
        <source>Video Bit Rate:%5 kbps</source>
        <translation>Video-Bitrate: %5 kbit/s</translation>
    </message>
    <message>
        <source>Frame Rate:%6</source>
        <translation>Bildrate: %6</translation>
    </message>
    <message>
        <source>Audio Codec:%1</source>
        <translation>Audio-Codec: %1</translation>
    </message>
    <message>
        <source>Sample Rate:%7 kHz</source>
        <translation>Abtastrate: %7 kHz</translation>
    </message>
    <message>
        <source>Audio Bit Rate:%8 kbps</source>
        <translation>Audio-Bitrate: %8 kbit/s</translation>
    </message>
    <message>
        <source>Channel:%9 Channel</source>
        <translation>Kanäle: %9</translation>
    </message>
</context>
<context>
    <name>LoadVideoFilesProgressDialog</name>
    <message>
        <source>Apple Video files</source>
        <translation>Apple-Videodateien</translation>
    </message>
    <message>
        <source>Apple Music files</source>
        <translation>Apple-Musikdateien</translation>
    </message>
    <message>
        <source>Audible Audio</source>
        <translation>Audible-Audio</translation>
    </message>
    <message>
        <source>Audible Enhanced Format</source>
        <translation>Audible Enhanced Format</translation>
    </message>
    <message>
        <source>Adaptive Multi-Rate file</source>
        <translation>Adaptive-Multi-Rate-Datei</translation>
    </message>
    <message>
        <source>MOD File</source>
        <translation>MOD-Datei</translation>
    </message>
    <message>
        <source>TOD File</source>
        <translation>TOD-Datei</translation>
    </message>
    <message>
        <source>High-definition files</source>
        <translation>HD-Dateien</translation>
    </message>
    <message>
        <source>AVI Video files</source>
        <translation>AVI-Videodateien</translation>
    </message>
    <message>
        <source>MPEG4 files</source>
        <translation>MPEG4-Dateien</translation>
    </message>
    <message>
        <source>MPEG files</source>
        <translation>MPEG-Dateien</translation>
    </message>
    <message>
        <source>DPG files</source>
        <translation>DPG-Dateien</translation>
    </message>
    <message>
        <source>3GP files</source>
        <translation>3GP-Dateien</translation>
    </message>
    <message>
        <source>Windows Media Video</source>
        <translation>Windows Media Video</translation>
    </message>
    <message>
        <source>Real Media files</source>
        <translation>Real-Media-Dateien</translation>
    </message>
    <message>
        <source>Video CD files</source>
        <translation>Video-CD-Dateien</translation>
    </message>
    <message>
        <source>Quick Time files</source>
        <translation>QuickTime-Dateien</translation>
    </message>
    <message>
        <source>Flash Video files</source>
        <translation>Flash-Videodateien</translation>
    </message>
    <message>
        <source>MKV files</source>
        <translation>MKV-Dateien</translation>
    </message>
    <message>
        <source>Digital Video Files</source>
        <translation>DV-Dateien</translation>
    </message>
    <message>
        <source>Microsoft Digital Video Recorder</source>
        <translation>Microsoft Digital Video Recorder</translation>
    </message>
    <message>
        <source>NUT Files</source>
        <translation>NUT-Dateien</translation>
    </message>
    <message>
        <source>Raw h.264 Video Files</source>
        <translation>H.264-Rohvideodateien</translation>
    </message>
    <message>
        <source>Nullsoft Stream Video</source>
        <translation>Nullsoft Streaming Video</translation>
    </message>
    <message>
        <source>Unprotected VOB File</source>
        <translation>Ungeschützte VOB-Datei</translation>
    </message>
    <message>
        <source>Gif File</source>
        <translation>GIF-Datei</translation>
    </message>
    <message>
        <source>MPEG Audio Files</source>
        <translation>MPEG-Audiodateien</translation>
    </message>
    <message>
        <source>Windows Media Audio File</source>
        <translation>Windows-Media-Audiodatei</translation>
    </message>
    <message>
        <source>Advanced Audio Coding File</source>
        <translation>AAC-Datei</translation>
    </message>
    <message>
        <source>Audio Code 3 File</source>
        <translation>AC3-Datei</translation>
    </message>
    <message>
        <source>Matroska Audio File</source>
        <translation>Matroska-Audiodatei</translation>
    </message>
    <message>
        <source>OGG Vorbis Audio File</source>
        <translation>Ogg-Vorbis-Audiodatei</translation>
    </message>
    <message>
        <source>Audio Interleave File Formats</source>
        <translation>AIFF-Audiodateien</translation>
    </message>
    <message>
        <source>Real Audio Files</source>
        <translation>Real-Audio-Dateien</translation>
    </message>
    <message>
        <source>Tivo File</source>
        <translation>TiVo-Datei</translation>
    </message>
    <message>
        <source>Lossless Audio Files</source>
        <translation>Verlustfreie Audiodateien</translation>
    </message>
    <message>
        <source>WEBM Files</source>
        <translation>WebM-Dateien</translation>
    </message>
    <message>
        <source>Loading In Progress...</source>
        <translation>Dateien werden geladen...</translation>
    </message>
    <message>
        <source>All Supported Formats(%1)</source>
        <translation>Alle unterstützten Formate(%1)</translation>
    </message>
    <message>
        <source>loaded file:</source>
        <translation>Geladene Datei: </translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Follows the file&apos;s path.</extracomment>
        <translation>Fehler</translation>
    </message>
    <message>
        <source> is not a valid multi-media file.</source>
        <translation> ist keine gültige Mediendatei.</translation>
    </message>
    <message>
        <source>Loading Files</source>
        <translation>Dateien werden geladen</translation>
    </message>
    <message numerus="yes">
        <source>%n files are not valid multi-media files:</source>
        <translation>
            <numerusform>%n Datei ist keine gültige Multimedia-Datei:</numerusform>
            <numerusform>%n Dateien sind keine gültigen Multimedia-Dateien:</numerusform>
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
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>No file manager answered, so the folder %1 could not be shown.</source>
        <translation>Kein Dateimanager hat geantwortet, daher konnte der Ordner %1 nicht angezeigt werden.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Recent</source>
        <translation>Zuletzt verwendet</translation>
    </message>
    <message>
        <source>My Favourites</source>
        <translation>Meine Favoriten</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>Common Video</source>
        <translation>Gängige Videoformate</translation>
    </message>
    <message>
        <source>Common Audio</source>
        <translation>Gängige Audioformate</translation>
    </message>
    <message>
        <source>HD Video</source>
        <translation>HD-Video</translation>
    </message>
    <message>
        <source>3D Video</source>
        <translation>3D-Video</translation>
    </message>
    <message>
        <source>Online Video</source>
        <translation>Online-Video</translation>
    </message>
    <message>
        <source>Game Hardware</source>
        <translation>Spielkonsolen</translation>
    </message>
    <message>
        <source>Media Players</source>
        <translation>Mediaplayer</translation>
    </message>
    <message>
        <source>Mobile Phones</source>
        <translation>Mobiltelefone</translation>
    </message>
    <message>
        <source>All Profiles</source>
        <translation>Alle Profile</translation>
    </message>
    <message>
        <source>Get More Profiles</source>
        <translation>Weitere Profile</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Modern</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Verarbeitung</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Default Format</source>
        <translation>Standardformat</translation>
    </message>
    <message>
        <source>Snapshot Folder:</source>
        <translation>Schnappschussordner:</translation>
    </message>
    <message>
        <source>Temp Directory</source>
        <translation>Temporärer Ordner</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>CPU Core</source>
        <translation>CPU-Kerne</translation>
    </message>
    <message>
        <source>Customize CPU core number:</source>
        <translation>Anzahl der CPU-Kerne:</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>Use GPU encoding</source>
        <translation>GPU-Kodierung verwenden</translation>
    </message>
    <message>
        <source>Checking the graphics hardware...</source>
        <translation>Grafikhardware wird geprüft...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Reset Default</source>
        <translation>Standardwerte</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Browse Folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Convert Output Directory not exist.</source>
        <translation>Der Ausgabeordner existiert nicht.</translation>
    </message>
    <message>
        <source>Snapshot Directory not exist.</source>
        <translation>Der Schnappschussordner existiert nicht.</translation>
    </message>
    <message>
        <source>Temp Directory not exist.</source>
        <translation>Der temporäre Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Please restart application to apply settings.</source>
        <translation>Bitte starten Sie das Programm neu, damit die Einstellungen wirksam werden.</translation>
    </message>
    <message>
        <source>Intel graphics</source>
        <translation>Intel-Grafik</translation>
    </message>
    <message>
        <source>AMD Radeon graphics</source>
        <translation>AMD-Radeon-Grafik</translation>
    </message>
    <message>
        <source>NVIDIA graphics (NVENC)</source>
        <translation>NVIDIA-Grafik (NVENC)</translation>
    </message>
    <message>
        <source>%1: hardware encoding works on this computer</source>
        <translation>%1: Hardware-Kodierung funktioniert auf diesem Computer</translation>
    </message>
    <message>
        <source>%1: not found usable on this computer</source>
        <translation>%1: auf diesem Computer nicht nutzbar</translation>
    </message>
    <message>
        <source>No usable hardware encoder was found; conversions are encoded by the processor.</source>
        <translation>Es wurde kein nutzbarer Hardware-Encoder gefunden; Konvertierungen werden vom Prozessor kodiert.</translation>
    </message>
    <message>
        <source>Hardware shown in colour encodes H.264 and HEVC when GPU encoding is on.</source>
        <translation>Farbig dargestellte Hardware kodiert H.264 und HEVC, wenn die GPU-Kodierung eingeschaltet ist.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The sound track kept where the output has room for one (a device profile, a sound file)</source>
        <translation>Die Tonspur, die übernommen wird, wo die Ausgabe nur eine fasst (Geräteprofil, Audiodatei)</translation>
    </message>
    <message>
        <source>Preferred sound language</source>
        <translation>Bevorzugte Tonsprache</translation>
    </message>
    <message>
        <source>Keep location data in converted files</source>
        <translation>Ortsdaten in umgewandelten Dateien behalten</translation>
    </message>
    <message>
        <source>The GPS position and the phone&apos;s identifiers a camera records</source>
        <translation>Die GPS-Position und die Gerätekennungen, die eine Kamera aufzeichnet</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Sprache der Oberfläche</translation>
    </message>
</context>
<context>
    <name>SkinnedDialog</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TrackLabel</name>
    <message>
        <source>Unknown language</source>
        <translation>Unbekannte Sprache</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 Kanäle</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(Standard)</translation>
    </message>
    <message>
        <source>(forced)</source>
        <translation>(erzwungen)</translation>
    </message>
    <message>
        <source>(pictures)</source>
        <translation>(Bilder)</translation>
    </message>
    <message>
        <source>%1 sound tracks</source>
        <translation>%1 Tonspuren</translation>
    </message>
    <message>
        <source>%1 of %2 sound tracks</source>
        <translation>%1 von %2 Tonspuren</translation>
    </message>
    <message>
        <source>1 subtitle track</source>
        <translation>1 Untertitelspur</translation>
    </message>
    <message>
        <source>subtitle track not kept</source>
        <translation>Untertitelspur nicht übernommen</translation>
    </message>
    <message>
        <source>%1 subtitle tracks</source>
        <translation>%1 Untertitelspuren</translation>
    </message>
    <message>
        <source>%1 of %2 subtitle tracks</source>
        <translation>%1 von %2 Untertitelspuren</translation>
    </message>
</context>
<context>
    <name>Utils</name>
    <message>
        <source>Regular</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>Anpassen</translation>
    </message>
</context>
<context>
    <name>VideoConvertWidget</name>
    <message>
        <source>Edit Profile</source>
        <translation>Profil bearbeiten</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Output To Media Library</source>
        <translation>In die Mediathek ausgeben</translation>
    </message>
    <message>
        <source>Start Convert</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Ausgabe:</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Fortschritt:</translation>
    </message>
    <message>
        <source>time cost:</source>
        <translation>Verstrichene Zeit:</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Please select a profile first.</source>
        <translation>Bitte wählen Sie zuerst ein Profil.</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>Please Select a format first.</source>
        <translation>Bitte wählen Sie zuerst ein Profil.</translation>
    </message>
    <message>
        <source>Please Add File First.</source>
        <translation>Bitte fügen Sie zuerst eine Datei hinzu.</translation>
    </message>
    <message>
        <source>Please Select a File First.</source>
        <translation>Bitte wählen Sie zuerst eine Datei.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is a file, not a folder.</source>
        <translation>Der Ausgabeordner „%1“ ist eine Datei, kein Ordner.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; does not exist. Create it?</source>
        <translation>Der Ausgabeordner „%1“ existiert nicht. Soll er erstellt werden?</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be created.</source>
        <translation>Der Ausgabeordner „%1“ kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Please select a video or audio file first.</source>
        <translation>Bitte wählen Sie zuerst eine Video- oder Audiodatei.</translation>
    </message>
    <message>
        <source>Please select a output directory first.</source>
        <translation>Bitte wählen Sie zuerst einen Ausgabeordner.</translation>
    </message>
    <message>
        <source>Please open a file first.</source>
        <translation>Bitte öffnen Sie zuerst eine Datei.</translation>
    </message>
    <message>
        <source>Stop Convert</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Convert Finished.</source>
        <translation>Konvertierung abgeschlossen.</translation>
    </message>
    <message>
        <source>The output is %1 seconds shorter than the source: the source file ends early (it may be damaged or incomplete).</source>
        <translation>Die Ausgabe ist %1 Sekunden kürzer als die Quelle: Die Quelldatei endet vorzeitig (sie ist möglicherweise beschädigt oder unvollständig).</translation>
    </message>
    <message>
        <source>The streams were copied without converting; the output starts %1 seconds before the section&apos;s start, at the key frame there.</source>
        <translation>Die Streams wurden ohne Konvertierung kopiert; die Ausgabe beginnt %1 Sekunden vor dem Anfang des Abschnitts, am dortigen Schlüsselbild.</translation>
    </message>
    <message>
        <source>Convert Finished</source>
        <translation>Konvertierung abgeschlossen</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Merge Aborted</source>
        <translation>Verbinden abgebrochen</translation>
    </message>
    <message>
        <source>Merge Aborted.</source>
        <translation>Verbinden abgebrochen.</translation>
    </message>
    <message>
        <source>Convert Aborted</source>
        <translation>Konvertierung abgebrochen</translation>
    </message>
    <message>
        <source>Convert Aborted.</source>
        <translation>Konvertierung abgebrochen.</translation>
    </message>
    <message>
        <source>Merge Failed</source>
        <translation>Verbinden fehlgeschlagen</translation>
    </message>
    <message>
        <source>Merge Failed.</source>
        <translation>Verbinden fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Convert Failed</source>
        <translation>Konvertierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Convert Failed.</source>
        <translation>Konvertierung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The reason is unknown.</source>
        <translation>Der Grund ist unbekannt.</translation>
    </message>
    <message>
        <source>The disk is full. Free some space or choose another output folder.</source>
        <translation>Der Datenträger ist voll. Geben Sie Speicherplatz frei oder wählen Sie einen anderen Ausgabeordner.</translation>
    </message>
    <message>
        <source>The output folder cannot be written to: no permission. Choose another output folder.</source>
        <translation>In den Ausgabeordner kann nicht geschrieben werden: keine Berechtigung. Wählen Sie einen anderen Ausgabeordner.</translation>
    </message>
    <message>
        <source>The output file cannot be written (%1).</source>
        <translation>Die Ausgabedatei kann nicht geschrieben werden (%1).</translation>
    </message>
    <message>
        <source>The source file cannot be found. It may have been moved, renamed or deleted.</source>
        <translation>Die Quelldatei wurde nicht gefunden. Sie wurde möglicherweise verschoben, umbenannt oder gelöscht.</translation>
    </message>
    <message>
        <source>The source file cannot be read: no permission.</source>
        <translation>Die Quelldatei kann nicht gelesen werden: keine Berechtigung.</translation>
    </message>
    <message>
        <source>This system has no encoder for %1. Choose another profile.</source>
        <translation>Auf diesem System gibt es keinen Encoder für %1. Wählen Sie ein anderes Profil.</translation>
    </message>
    <message>
        <source>The source file is damaged or is not a media file this program can read.</source>
        <translation>Die Quelldatei ist beschädigt oder keine Mediendatei, die dieses Programm lesen kann.</translation>
    </message>
    <message>
        <source>The conversion stopped with an error: %1</source>
        <translation>Die Konvertierung wurde mit einem Fehler beendet: %1</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>%1× real time</source>
        <translation>%1× Echtzeit</translation>
    </message>
    <message>
        <source>file left %1</source>
        <translation>Datei noch %1</translation>
    </message>
    <message>
        <source>all left %1</source>
        <translation>gesamt noch %1</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Konvertierung abgeschlossen</translation>
    </message>
    <message>
        <source>%1 converted, %2 failed.</source>
        <translation>Konvertiert: %1, fehlgeschlagen: %2.</translation>
    </message>
    <message>
        <source>%1 converted.</source>
        <translation>Konvertiert: %1.</translation>
    </message>
    <message>
        <source>%1 of %2 files could not be converted.</source>
        <translation>%1 von %2 Dateien konnten nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>Point at &quot;Failed&quot; in the Status column to see why.</source>
        <translation>Zeigen Sie in der Spalte „Status“ auf „Fehlgeschlagen“, um den Grund zu sehen.</translation>
    </message>
    <message>
        <source>The disk is full, so the files after it were not started. Free some space or choose another output folder.</source>
        <translation>Der Datenträger ist voll, daher wurden die folgenden Dateien nicht begonnen. Geben Sie Speicherplatz frei oder wählen Sie einen anderen Ausgabeordner.</translation>
    </message>
    <message>
        <source>The edit settings cannot be applied to this file: %1</source>
        <translation>Die Bearbeitungseinstellungen lassen sich auf diese Datei nicht anwenden: %1</translation>
    </message>
    <message>
        <source>The source file is too short to convert.</source>
        <translation>Die Quelldatei ist zu kurz zum Umwandeln.</translation>
    </message>
    <message>
        <source>The output has %1 frames per second instead of %2: the output format or the device allows no more.</source>
        <translation>Die Ausgabe hat %1 Bilder pro Sekunde statt %2: Das Ausgabeformat oder das Gerät lässt nicht mehr zu.</translation>
    </message>
    <message>
        <source>A conversion is in progress. Stop it?</source>
        <translation>Eine Konvertierung läuft. Abbrechen?</translation>
    </message>
    <message>
        <source>Convert All</source>
        <translation>Alle konvertieren</translation>
    </message>
    <message>
        <source>Convert all %1 files again?</source>
        <translation>Alle %1 Dateien noch einmal konvertieren?</translation>
    </message>
    <message>
        <source>%1 of %2 files were written with a warning:</source>
        <translation>%1 von %2 Dateien wurden mit einer Warnung geschrieben:</translation>
    </message>
    <message>
        <source>Merge %1 entries into one file</source>
        <translation>%1 Einträge zu einer Datei zusammenfügen</translation>
    </message>
    <message>
        <source>%1 entries merged into one file.</source>
        <translation>%1 Einträge wurden zu einer Datei zusammengefügt.</translation>
    </message>
    <message>
        <source>Burn to Disc</source>
        <translation>Auf Disc brennen</translation>
    </message>
    <message>
        <source>the profile&apos;s device plays one sound track</source>
        <translation>das Gerät des Profils spielt nur eine Tonspur</translation>
    </message>
    <message>
        <source>the output format holds one sound track</source>
        <translation>das Ausgabeformat fasst nur eine Tonspur</translation>
    </message>
    <message>
        <source>the output format holds no subtitles</source>
        <translation>das Ausgabeformat fasst keine Untertitel</translation>
    </message>
    <message>
        <source>the output format holds text subtitles only, not pictures</source>
        <translation>das Ausgabeformat fasst nur Text-Untertitel, keine Bild-Untertitel</translation>
    </message>
    <message>
        <source>they cannot be converted</source>
        <translation>sie lassen sich nicht umwandeln</translation>
    </message>
    <message>
        <source>the entries differ in their sound tracks, so the merged file keeps one of each</source>
        <translation>die Einträge haben verschiedene Tonspuren, daher behält die zusammengefügte Datei eine je Eintrag</translation>
    </message>
    <message>
        <source>a merged file holds no subtitles</source>
        <translation>eine zusammengefügte Datei enthält keine Untertitel</translation>
    </message>
    <message>
        <source>%1 of %2 sound tracks were not kept: %3.</source>
        <translation>%1 von %2 Tonspuren wurden nicht übernommen: %3.</translation>
    </message>
    <message>
        <source>%1 of %2 subtitle tracks were not kept: %3.</source>
        <translation>%1 von %2 Untertitelspuren wurden nicht übernommen: %3.</translation>
    </message>
</context>
<context>
    <name>VideoEditTab</name>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparenz:</translation>
    </message>
    <message>
        <source>Horizontal Space:</source>
        <translation>Horizontaler Abstand:</translation>
    </message>
    <message>
        <source>Vertical Space:</source>
        <translation>Vertikaler Abstand:</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Deckkraft:</translation>
    </message>
</context>
<context>
    <name>VideoEditTabCrop</name>
    <message>
        <source>Keep Original</source>
        <translation>Original beibehalten</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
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
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio</source>
        <translation>Seitenverhältnis beibehalten</translation>
    </message>
    <message>
        <source>Cropped Area Size:</source>
        <translation>Ausschnittgröße:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>×</translation>
    </message>
    <message>
        <source>Tip:</source>
        <translation>Tipp:</translation>
    </message>
    <message>
        <source>Ctrl+Arrow key: Adjust the crop area location; Shift+Arrow key:Zoom the crop area.</source>
        <translation>Strg+Pfeiltaste: Ausschnitt verschieben; Umschalt+Pfeiltaste: Ausschnitt vergrößern oder verkleinern.</translation>
    </message>
    <message>
        <source>Show result</source>
        <translation>Ergebnis zeigen</translation>
    </message>
    <message>
        <source>Show the picture cropped in the preview</source>
        <translation>Das Bild in der Vorschau zugeschnitten zeigen</translation>
    </message>
</context>
<context>
    <name>VideoEditTabEffect</name>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>No Effect</source>
        <translation>Kein Effekt</translation>
    </message>
    <message>
        <source>Deshake</source>
        <translation>Stabilisieren</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Negate</source>
        <translation>Negativ</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>Repeat Odd Field</source>
        <translation>Ungerade Halbbilder wiederholen</translation>
    </message>
    <message>
        <source>Repeat Even Field</source>
        <translation>Gerade Halbbilder wiederholen</translation>
    </message>
    <message>
        <source>Odd Interpolate</source>
        <translation>Ungerade interpolieren</translation>
    </message>
    <message>
        <source>Even Interpolate</source>
        <translation>Gerade interpolieren</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Deinterlacing</source>
        <translation>Deinterlacing</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
</context>
<context>
    <name>VideoEditTabSubtitle</name>
    <message>
        <source>Enable the plug-in subtitle</source>
        <translation>Externe Untertitel verwenden</translation>
    </message>
    <message>
        <source>Enable customized style</source>
        <translation>Eigenen Stil verwenden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>incorrect subtitle file!</source>
        <translation>Ungültige Untertiteldatei!</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <source>subtitle files(*.srt *.ass *.ssa)</source>
        <translation>Untertiteldateien(*.srt *.ass *.ssa)</translation>
    </message>
    <message>
        <source>Draw one of this file&apos;s own subtitle tracks into the picture, or a subtitle file</source>
        <translation>Eine der eigenen Untertitelspuren dieser Datei oder eine Untertiteldatei ins Bild zeichnen</translation>
    </message>
    <message>
        <source>Subtitle file</source>
        <translation>Untertiteldatei</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>Spur %1</translation>
    </message>
</context>
<context>
    <name>VideoEditTabWatermark</name>
    <message>
        <source>Image Watermark</source>
        <translation>Bild-Wasserzeichen</translation>
    </message>
    <message>
        <source>Image Size:</source>
        <translation>Bildgröße:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>×</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The watermark image &quot;%1&quot; is missing or is not a picture.</source>
        <translation>Das Wasserzeichenbild „%1“ fehlt oder ist kein Bild.</translation>
    </message>
    <message>
        <source>Select Image Files</source>
        <translation>Bilddateien wählen</translation>
    </message>
    <message>
        <source>All Images (*.tiff *.tif *.gif *.png *.jpg *.jpeg *.jfif *.bmp *.ico *.emf *.wmf);;Tag Image File Format (*.tiff);;Tag Image File Format (*.tif);;CompuServe GIF (*.gif);;Portable Network Graphics (*.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;JPEG Image File (*.jfif);;Bitmaps (*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)</source>
        <translation>Alle Bilder (*.tiff *.tif *.gif *.png *.jpg *.jpeg *.jfif *.bmp *.ico *.emf *.wmf);;TIFF-Bild (*.tiff);;TIFF-Bild (*.tif);;CompuServe-GIF (*.gif);;PNG-Bild (*.png);;JPEG-Bild (*.jpg);;JPEG-Bild (*.jpeg);;JPEG-Bild (*.jfif);;Bitmaps (*.bmp);;Symbole (*.ico);;Erweiterte Metadateien (*.emf);;Metadateien (*.wmf)</translation>
    </message>
    <message>
        <source>Enable Watermark</source>
        <translation>Wasserzeichen aktivieren</translation>
    </message>
    <message>
        <source>Text Watermark</source>
        <translation>Text-Wasserzeichen</translation>
    </message>
</context>
<context>
    <name>VideoListCommands</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Convert In Progress. Files could not be removed until convert finished.</source>
        <translation>Eine Konvertierung läuft. Dateien können erst nach ihrem Ende entfernt werden.</translation>
    </message>
    <message>
        <source>Open Video Files</source>
        <translation>Videodateien öffnen</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message numerus="yes">
        <source>Remove all %n file(s) from the list?</source>
        <translation>
            <numerusform>%n Datei aus der Liste entfernen?</numerusform>
            <numerusform>Alle %n Dateien aus der Liste entfernen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Sound tracks:</source>
        <translation>Tonspuren:</translation>
    </message>
    <message>
        <source>Subtitle tracks:</source>
        <translation>Untertitelspuren:</translation>
    </message>
    <message>
        <source>Chapters:</source>
        <translation>Kapitel:</translation>
    </message>
</context>
<context>
    <name>VideoListModel</name>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (fehlt)</translation>
    </message>
    <message>
        <source>The file %1 is missing.</source>
        <translation>Die Datei %1 fehlt.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Joins the parts of a list row a screen reader reads: &quot;clip.mp4, 00:01:30, Done&quot;.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>Crop: %1×%2 from (%3, %4)</source>
        <translation>Zuschnitt: %1×%2 ab (%3, %4)</translation>
    </message>
    <message>
        <source>brightness %1</source>
        <translation>Helligkeit %1</translation>
    </message>
    <message>
        <source>contrast %1</source>
        <translation>Kontrast %1</translation>
    </message>
    <message>
        <source>saturation %1</source>
        <translation>Sättigung %1</translation>
    </message>
    <message>
        <source>volume %1</source>
        <translation>Lautstärke %1</translation>
    </message>
    <message>
        <source>sharpen</source>
        <translation>schärfen</translation>
    </message>
    <message>
        <source>deshake</source>
        <translation>entwackeln</translation>
    </message>
    <message>
        <source>blur</source>
        <translation>weichzeichnen</translation>
    </message>
    <message>
        <source>negative</source>
        <translation>Negativ</translation>
    </message>
    <message>
        <source>deinterlace</source>
        <translation>Deinterlacing</translation>
    </message>
    <message>
        <source>Effects: %1</source>
        <translation>Effekte: %1</translation>
    </message>
    <message>
        <source>Subtitles: %1</source>
        <translation>Untertitel: %1</translation>
    </message>
    <message>
        <source>Watermark: &quot;%1&quot;</source>
        <translation>Wasserzeichen: „%1“</translation>
    </message>
    <message>
        <source>Watermark: %1</source>
        <translation>Wasserzeichen: %1</translation>
    </message>
    <message>
        <source>Mirrored left to right</source>
        <translation>Links-rechts gespiegelt</translation>
    </message>
    <message>
        <source>Mirrored top to bottom</source>
        <translation>Oben-unten gespiegelt</translation>
    </message>
    <message>
        <source>Done, with a warning</source>
        <translation>Fertig, mit Warnung</translation>
    </message>
    <message>
        <source>Edited:</source>
        <translation>Bearbeitet:</translation>
    </message>
</context>
<context>
    <name>VideoListPopupMenu</name>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Edit Effect</source>
        <translation>Effekte bearbeiten</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Convert All</source>
        <translation>Alle konvertieren</translation>
    </message>
    <message>
        <source>Convert Selected</source>
        <translation>Auswahl konvertieren</translation>
    </message>
    <message>
        <source>Audio Tracks</source>
        <translation>Tonspuren</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>All Tracks</source>
        <translation>Alle Spuren</translation>
    </message>
    <message>
        <source>Default Track Only</source>
        <translation>Nur die Standardspur</translation>
    </message>
    <message>
        <source>All Subtitles</source>
        <translation>Alle Untertitel</translation>
    </message>
    <message>
        <source>No Subtitles</source>
        <translation>Keine Untertitel</translation>
    </message>
    <message>
        <source>output track %1</source>
        <translation>Ausgabespur %1</translation>
    </message>
    <message>
        <source>Ticked tracks are written in the order ticked</source>
        <translation>Angehakte Spuren werden in der Reihenfolge des Anhakens geschrieben</translation>
    </message>
</context>
<context>
    <name>VideoListWidget</name>
    <message>
        <source>Files to convert</source>
        <translation>Zu konvertierende Dateien</translation>
    </message>
</context>
<context>
    <name>VideoMenuBarWidget</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Download Video</source>
        <translation>Video herunterladen</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Video Edit</source>
        <translation>Video bearbeiten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Merge Into One File</source>
        <translation>Zu einer Datei verbinden</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Customize Profile</source>
        <translation>Profile anpassen</translation>
    </message>
    <message>
        <source>Open Output Directory</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Post Task Actions</source>
        <translation>Nach Abschluss</translation>
    </message>
    <message>
        <source>Do Nothing</source>
        <translation>Nichts tun</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Shutdown Computer</source>
        <translation>Computer herunterfahren</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Online-Hilfe</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Quillbeam</translation>
    </message>
    <message>
        <source>Check Update</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Product Page</source>
        <translation>Produktseite</translation>
    </message>
    <message>
        <source>Convert All</source>
        <translation>Alle konvertieren</translation>
    </message>
    <message>
        <source>Help Contents</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>VideoPlayerWidget</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stummschalten</translation>
    </message>
    <message>
        <source>Open Snapshot Folder</source>
        <translation>Schnappschussordner öffnen</translation>
    </message>
    <message>
        <source>Change Snapshot Folder</source>
        <translation>Schnappschussordner ändern</translation>
    </message>
    <message>
        <source>Snapshot Format</source>
        <translation>Schnappschussformat</translation>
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
        <translation>Warnung</translation>
    </message>
    <message>
        <source>selected video file is not a valid video file.</source>
        <translation>Die gewählte Datei ist keine gültige Videodatei.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
</context>
<context>
    <name>VideoProfileMenuWidget</name>
    <message>
        <source>Customize</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>size of the source</source>
        <translation>Größe der Quelle</translation>
    </message>
    <message>
        <source>frame rate of the source</source>
        <translation>Bildrate der Quelle</translation>
    </message>
    <message>
        <source>Video: %1, %2, %3, %4</source>
        <translation>Video: %1, %2, %3, %4</translation>
    </message>
    <message>
        <source>lossless</source>
        <translation>verlustfrei</translation>
    </message>
    <message>
        <source>Audio: %1, %2, %3, %4</source>
        <translation>Audio: %1, %2, %3, %4</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>constant quality %1 (%2 %3)</source>
        <translation>konstante Qualität %1 (%2 %3)</translation>
    </message>
    <message>
        <source>file size %1 MB</source>
        <translation>Dateigröße %1 MB</translation>
    </message>
</context>
<context>
    <name>VideoRenameDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>new name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>VideoToolBarWidget</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Add Files...</source>
        <translation>Dateien hinzufügen...</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>Ordner hinzufügen...</translation>
    </message>
    <message>
        <source>More Ways to Add</source>
        <translation>Weitere Möglichkeiten zum Hinzufügen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
</context>
<context>
    <name>VideoTrimDialog</name>
    <message>
        <source>Clip</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Go to the start of the section</source>
        <translation>Zum Anfang des Abschnitts</translation>
    </message>
    <message>
        <source>Start here</source>
        <translation>Anfang hier setzen</translation>
    </message>
    <message>
        <source>End here</source>
        <translation>Ende hier setzen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>warnning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>selected video file is not a valid video file.</source>
        <translation>Die gewählte Datei ist keine gültige Videodatei.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
</context>
<context>
    <name>VideoTrimDialogSectionChooser</name>
    <message>
        <source>Drag to set the start</source>
        <translation>Ziehen, um den Anfang festzulegen</translation>
    </message>
    <message>
        <source>Drag to set the end</source>
        <translation>Ziehen, um das Ende festzulegen</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>WelcomeWidget</name>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Click </source>
        <extracomment>One sentence with the add-files and add-folder buttons in it: &quot;Click [files] or [folder] to start.&quot;</extracomment>
        <translation>klicken Sie auf </translation>
    </message>
    <message>
        <source> or </source>
        <extracomment>Between the add-files and the add-folder button.</extracomment>
        <translation> oder </translation>
    </message>
    <message>
        <source> to start. </source>
        <extracomment>After the add-folder button; ends the sentence.</extracomment>
        <translation>, um zu beginnen. </translation>
    </message>
    <message>
        <source>Drag and drop your file here or</source>
        <translation>Ziehen Sie Ihre Dateien hierher oder</translation>
    </message>
</context>
</TS>
