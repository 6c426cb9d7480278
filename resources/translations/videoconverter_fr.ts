<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Quillbeam</source>
        <translation>Quillbeam</translation>
    </message>
    <message>
        <source>Video Converter</source>
        <translation>Convertisseur vidéo</translation>
    </message>
    <message>
        <source>Video Converter Information:</source>
        <translation>Informations sur le convertisseur vidéo&#xa0;:</translation>
    </message>
    <message>
        <source>Quillbeam is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License, version 3 or (at your option) any later version. It comes with ABSOLUTELY NO WARRANTY. The licence text is in the LICENSE file that comes with the program and at &lt;a style=&quot;color: #d6e8ff;&quot; href=&quot;%1&quot;&gt;%1&lt;/a&gt;.</source>
        <translation>Quillbeam est un logiciel libre&#xa0;: vous pouvez le redistribuer et/ou le modifier selon les termes de la licence publique générale GNU (GNU General Public License), version 3 ou (à votre choix) toute version ultérieure. Il est fourni SANS AUCUNE GARANTIE. Le texte de la licence se trouve dans le fichier LICENSE fourni avec le programme et à l&apos;adresse &lt;a style=&quot;color: #d6e8ff;&quot; href=&quot;%1&quot;&gt;%1&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>AdvancedDialog</name>
    <message>
        <source>Profile:</source>
        <translation>Profil&#xa0;:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encodeur&#xa0;:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Résolution&#xa0;:</translation>
    </message>
    <message>
        <source>Bit Rate:</source>
        <translation>Débit binaire&#xa0;:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Fréquence d&apos;images&#xa0;:</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Fréquence d&apos;échantillonnage&#xa0;:</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Canaux&#xa0;:</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Découpage</translation>
    </message>
    <message>
        <source>Split Size:</source>
        <translation>Par taille&#xa0;:</translation>
    </message>
    <message>
        <source>Split Time</source>
        <translation>Par durée</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>Sans perte</translation>
    </message>
    <message>
        <source>Copy streams when possible</source>
        <translation>Copier les flux si possible</translation>
    </message>
    <message>
        <source>When a file already has this profile&apos;s codecs, size and frame rate and is not edited, its streams are copied into the new file without converting.</source>
        <translation>Lorsqu&apos;un fichier a déjà les codecs, la taille et la fréquence d&apos;images de ce profil et n&apos;est pas modifié, ses flux sont copiés dans le nouveau fichier sans conversion.</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Modifier le profil</translation>
    </message>
    <message>
        <source>Auto — to suit each file</source>
        <translation>Auto — adapté à chaque fichier</translation>
    </message>
    <message>
        <source>Auto — %1 kbps for this file</source>
        <translation>Auto — %1 kbps pour ce fichier</translation>
    </message>
    <message>
        <source>Keep HDR</source>
        <translation>Conserver le HDR</translation>
    </message>
    <message>
        <source>HDR videos, as phones record them, stay HDR in 10 bits when this encoder can carry it and the resolution is &quot;Keep Original&quot;. Otherwise they are converted to normal colours that every screen shows.</source>
        <translation>Les vidéos HDR, telles que les téléphones les enregistrent, restent en HDR sur 10 bits quand cet encodeur peut le porter et que la résolution est &quot;Keep Original&quot;. Sinon, elles sont converties en couleurs normales que tout écran affiche.</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Constant quality</source>
        <translation>Qualité constante</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Taille de fichier visée</translation>
    </message>
    <message>
        <source>Bit rate: the same rate all through. Constant quality: the same look all through, the file as large as the picture needs. Target file size: the file fits the size given, for instance a messenger&apos;s limit.</source>
        <translation>Débit : le même débit tout du long. Qualité constante : la même image tout du long, le fichier aussi grand que l&apos;image le demande. Taille de fichier visée : le fichier tient dans la taille donnée, par exemple la limite d&apos;une messagerie.</translation>
    </message>
    <message>
        <source>Rate Mode:</source>
        <translation>Mode de débit :</translation>
    </message>
    <message>
        <source>0 to 100: higher looks better and makes a larger file. The encoder&apos;s own number is shown beside it.</source>
        <translation>De 0 à 100 : plus haut donne une meilleure image et un fichier plus grand. La valeur propre de l&apos;encodeur est affichée à côté.</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> Mo</translation>
    </message>
    <message>
        <source>The whole file, sound included, ends up at most this large (1 MB = 1,000,000 bytes) and at most 3 % smaller. Encoders that can do so make two passes.</source>
        <translation>Le fichier entier, son compris, fait au plus cette taille (1 Mo = 1 000 000 octets) et au plus 3 % de moins. Les encodeurs qui le peuvent font deux passes.</translation>
    </message>
    <message>
        <source>Faster encoding, or a smaller file at the same quality for more time.</source>
        <translation>Encoder plus vite, ou un fichier plus petit à qualité égale en prenant plus de temps.</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Plus rapide</translation>
    </message>
    <message>
        <source>Smaller files</source>
        <translation>Fichiers plus petits</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Vitesse :</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualité :</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
</context>
<context>
    <name>BurningDialog</name>
    <message>
        <source>Source:</source>
        <translation>Source&#xa0;:</translation>
    </message>
    <message>
        <source>Drive:</source>
        <translation>Lecteur&#xa0;:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Vitesse&#xa0;:</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Start Burning</source>
        <translation>Lancer la gravure</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>ISO Image File</source>
        <translation>Fichier image ISO</translation>
    </message>
    <message>
        <source>Save ISO Image File</source>
        <translation>Enregistrer le fichier image ISO</translation>
    </message>
    <message>
        <source>ISO Image (*.iso)</source>
        <translation>Image ISO (*.iso)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>No image file was chosen.</source>
        <translation>Aucun fichier image n&apos;a été choisi.</translation>
    </message>
    <message>
        <source>Burn DVD</source>
        <translation>Graver un DVD</translation>
    </message>
    <message>
        <source>(DVD 1x = 1385 kB/s)</source>
        <translation>(DVD 1x = 1385 ko/s)</translation>
    </message>
    <message>
        <source>Disc Label:</source>
        <translation>Nom du disque&#xa0;:</translation>
    </message>
    <message>
        <source>Burning failed.</source>
        <translation>La gravure a échoué.</translation>
    </message>
</context>
<context>
    <name>BurningProgressDlg</name>
    <message>
        <source>Creating ISO:</source>
        <translation>Création de l&apos;ISO&#xa0;:</translation>
    </message>
    <message>
        <source>Burning To Disc:</source>
        <translation>Gravure sur disque&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Writing Image:</source>
        <translation>Écriture de l&apos;image&#xa0;:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>Stop Burning</source>
        <translation>Arrêter la gravure</translation>
    </message>
    <message>
        <source>The disc is being written. Stopping now leaves a write-once disc unusable.
Stop the burn all the same?</source>
        <translation>Le disque est en cours d&apos;écriture. Arrêter maintenant rend inutilisable un disque non réinscriptible.
Arrêter la gravure quand même&#xa0;?</translation>
    </message>
    <message>
        <source>Burning in Progress</source>
        <translation>Gravure en cours</translation>
    </message>
    <message>
        <source>Burning failed.</source>
        <translation>La gravure a échoué.</translation>
    </message>
    <message>
        <source>The disc was burned.</source>
        <translation>Le disque a été gravé.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
</context>
<context>
    <name>CDVDCreator</name>
    <message>
        <source>dvdauthor is not installed.</source>
        <translation>dvdauthor n&apos;est pas installé.</translation>
    </message>
    <message>
        <source>Authoring the DVD failed: %1</source>
        <translation>La création du DVD a échoué&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>CDvdBurner</name>
    <message>
        <source>%1 is not installed.</source>
        <translation>%1 n&apos;est pas installé.</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 a échoué&#xa0;: %2</translation>
    </message>
    <message>
        <source>No disc drive was chosen.</source>
        <translation>Aucun lecteur n&apos;a été choisi.</translation>
    </message>
    <message>
        <source>No image file was chosen.</source>
        <translation>Aucun fichier image n&apos;a été choisi.</translation>
    </message>
    <message>
        <source>Cannot write the image file %1.</source>
        <translation>Impossible d&apos;écrire le fichier image %1.</translation>
    </message>
    <message>
        <source>%1 ended without writing the disc: %2</source>
        <translation>%1 s&apos;est terminé sans écrire le disque&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>CEventHandler</name>
    <message>
        <source>Show Window</source>
        <translation>Afficher la fenêtre</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Quillbeam - converting %1%</source>
        <translation>Quillbeam – conversion %1 %</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not available in this version.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas disponible dans cette version.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>The help was not installed with the program.</source>
        <translation>L&apos;aide n&apos;a pas été installée avec le programme.</translation>
    </message>
    <message>
        <source>No program on this desktop can show the help file %1.</source>
        <translation>Aucun programme de ce bureau ne peut afficher le fichier d&apos;aide %1.</translation>
    </message>
</context>
<context>
    <name>CustomizeDialog</name>
    <message>
        <source>Customize Profile</source>
        <translation>Personnaliser les profils</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>Personnaliser</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Tout cocher</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Tout décocher</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profils</translation>
    </message>
</context>
<context>
    <name>DiscBurnJob</name>
    <message>
        <source>The file to burn does not exist: %1</source>
        <translation>Le fichier à graver n&apos;existe pas&#xa0;: %1</translation>
    </message>
    <message>
        <source>The file to burn is damaged or holds no video: %1</source>
        <translation>Le fichier à graver est endommagé ou ne contient pas de vidéo&#xa0;: %1</translation>
    </message>
    <message>
        <source>No disc drive and no image file was chosen.</source>
        <translation>Aucun lecteur ni fichier image n&apos;a été choisi.</translation>
    </message>
    <message>
        <source>The authoring file cannot be written: %1</source>
        <translation>Impossible d&apos;écrire le fichier de création du DVD&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>DownloadDlg</name>
    <message>
        <source>Download Video</source>
        <translation>Télécharger une vidéo</translation>
    </message>
    <message>
        <source>Video Address:</source>
        <translation>Adresse de la vidéo&#xa0;:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Download File failed</source>
        <translation>Le téléchargement du fichier a échoué.</translation>
    </message>
    <message>
        <source>%1 MB, %2 MB/s</source>
        <translation>%1 Mo, %2 Mo/s</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>EditorDialog</name>
    <message>
        <source>Edit Video</source>
        <translation>Modifier la vidéo</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effet</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Recadrer</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Sous-titres</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Filigrane</translation>
    </message>
    <message>
        <source>Mirror top to bottom</source>
        <translation>Retourner verticalement</translation>
    </message>
    <message>
        <source>Mirror left to right</source>
        <translation>Retourner horizontalement</translation>
    </message>
    <message>
        <source>warnning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>selected video file is not a valid video file.</source>
        <translation>Le fichier sélectionné n&apos;est pas un fichier vidéo valide.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Apply the changes of every tab and close</source>
        <translation>Appliquer les modifications de chaque onglet et fermer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Close without the changes not applied</source>
        <translation>Fermer sans les modifications non appliquées</translation>
    </message>
    <message>
        <source>Apply your changes to 1 entry?</source>
        <translation>Appliquer vos modifications à 1 élément&#xa0;?</translation>
    </message>
    <message numerus="yes">
        <source>Apply your changes to %n entries?</source>
        <translation>
            <numerusform>Appliquer vos modifications à %n élément&#xa0;?</numerusform>
            <numerusform>Appliquer vos modifications à %n éléments&#xa0;?</numerusform>
        </translation>
    </message>
    <message>
        <source>Video Edit</source>
        <translation>Modifier la vidéo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vidéos</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Couper le son</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
</context>
<context>
    <name>FileInfoDialog</name>
    <message>
        <source>File Information</source>
        <translation>Informations sur le fichier</translation>
    </message>
    <message>
        <source>Detailed information</source>
        <translation>Informations détaillées</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>FileSummary</name>
    <message>
        <source>Name:%1</source>
        <translation>Nom&#xa0;: %1</translation>
    </message>
    <message>
        <source>Container:%1</source>
        <translation>Conteneur&#xa0;: %1</translation>
    </message>
    <message>
        <source>File Size:%1</source>
        <translation>Taille du fichier&#xa0;: %1</translation>
    </message>
    <message>
        <source>Duration:%2</source>
        <translation>Durée&#xa0;: %2</translation>
    </message>
    <message>
        <source>Resolution:%3</source>
        <translation>Résolution&#xa0;: %3</translation>
    </message>
    <message>
        <source>Video Codec:%1</source>
        <translation>Codec vidéo&#xa0;: %1</translation>
    </message>
    <message>
        <source>Video Bit Rate:%5 kbps</source>
        <translation>Débit vidéo&#xa0;: %5 kbit/s</translation>
    </message>
    <message>
        <source>Frame Rate:%6</source>
        <translation>Fréquence d&apos;images&#xa0;: %6</translation>
    </message>
    <message>
        <source>Audio Codec:%1</source>
        <translation>Codec audio&#xa0;: %1</translation>
    </message>
    <message>
        <source>Sample Rate:%7 kHz</source>
        <translation>Fréquence d&apos;échantillonnage&#xa0;: %7 kHz</translation>
    </message>
    <message>
        <source>Audio Bit Rate:%8 kbps</source>
        <translation>Débit audio&#xa0;: %8 kbit/s</translation>
    </message>
    <message>
        <source>Channel:%9 Channel</source>
        <translation>Canaux&#xa0;: %9</translation>
    </message>
</context>
<context>
    <name>LoadVideoFilesProgressDialog</name>
    <message>
        <source>Apple Video files</source>
        <translation>Fichiers vidéo Apple</translation>
    </message>
    <message>
        <source>Apple Music files</source>
        <translation>Fichiers musicaux Apple</translation>
    </message>
    <message>
        <source>Audible Audio</source>
        <translation>Audio Audible</translation>
    </message>
    <message>
        <source>Audible Enhanced Format</source>
        <translation>Format Audible Enhanced</translation>
    </message>
    <message>
        <source>Adaptive Multi-Rate file</source>
        <translation>Fichier Adaptive Multi-Rate</translation>
    </message>
    <message>
        <source>MOD File</source>
        <translation>Fichier MOD</translation>
    </message>
    <message>
        <source>TOD File</source>
        <translation>Fichier TOD</translation>
    </message>
    <message>
        <source>High-definition files</source>
        <translation>Fichiers haute définition</translation>
    </message>
    <message>
        <source>AVI Video files</source>
        <translation>Fichiers vidéo AVI</translation>
    </message>
    <message>
        <source>MPEG4 files</source>
        <translation>Fichiers MPEG4</translation>
    </message>
    <message>
        <source>MPEG files</source>
        <translation>Fichiers MPEG</translation>
    </message>
    <message>
        <source>DPG files</source>
        <translation>Fichiers DPG</translation>
    </message>
    <message>
        <source>3GP files</source>
        <translation>Fichiers 3GP</translation>
    </message>
    <message>
        <source>Windows Media Video</source>
        <translation>Windows Media Video</translation>
    </message>
    <message>
        <source>Real Media files</source>
        <translation>Fichiers Real Media</translation>
    </message>
    <message>
        <source>Video CD files</source>
        <translation>Fichiers Vidéo CD</translation>
    </message>
    <message>
        <source>Quick Time files</source>
        <translation>Fichiers QuickTime</translation>
    </message>
    <message>
        <source>Flash Video files</source>
        <translation>Fichiers vidéo Flash</translation>
    </message>
    <message>
        <source>MKV files</source>
        <translation>Fichiers MKV</translation>
    </message>
    <message>
        <source>Digital Video Files</source>
        <translation>Fichiers vidéo numérique (DV)</translation>
    </message>
    <message>
        <source>Microsoft Digital Video Recorder</source>
        <translation>Microsoft Digital Video Recorder</translation>
    </message>
    <message>
        <source>NUT Files</source>
        <translation>Fichiers NUT</translation>
    </message>
    <message>
        <source>Raw h.264 Video Files</source>
        <translation>Fichiers vidéo H.264 bruts</translation>
    </message>
    <message>
        <source>Nullsoft Stream Video</source>
        <translation>Nullsoft Streaming Video</translation>
    </message>
    <message>
        <source>Unprotected VOB File</source>
        <translation>Fichier VOB non protégé</translation>
    </message>
    <message>
        <source>Gif File</source>
        <translation>Fichier GIF</translation>
    </message>
    <message>
        <source>MPEG Audio Files</source>
        <translation>Fichiers audio MPEG</translation>
    </message>
    <message>
        <source>Windows Media Audio File</source>
        <translation>Fichier Windows Media Audio</translation>
    </message>
    <message>
        <source>Advanced Audio Coding File</source>
        <translation>Fichier AAC</translation>
    </message>
    <message>
        <source>Audio Code 3 File</source>
        <translation>Fichier AC3</translation>
    </message>
    <message>
        <source>Matroska Audio File</source>
        <translation>Fichier audio Matroska</translation>
    </message>
    <message>
        <source>OGG Vorbis Audio File</source>
        <translation>Fichier audio Ogg Vorbis</translation>
    </message>
    <message>
        <source>Audio Interleave File Formats</source>
        <translation>Fichiers audio AIFF</translation>
    </message>
    <message>
        <source>Real Audio Files</source>
        <translation>Fichiers Real Audio</translation>
    </message>
    <message>
        <source>Tivo File</source>
        <translation>Fichier TiVo</translation>
    </message>
    <message>
        <source>Lossless Audio Files</source>
        <translation>Fichiers audio sans perte</translation>
    </message>
    <message>
        <source>WEBM Files</source>
        <translation>Fichiers WebM</translation>
    </message>
    <message>
        <source>Loading In Progress...</source>
        <translation>Chargement en cours...</translation>
    </message>
    <message>
        <source>All Supported Formats(%1)</source>
        <translation>Tous les formats pris en charge(%1)</translation>
    </message>
    <message>
        <source>loaded file:</source>
        <translation>Fichier chargé&#xa0;: </translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Follows the file&apos;s path.</extracomment>
        <translation>Erreur</translation>
    </message>
    <message>
        <source> is not a valid multi-media file.</source>
        <translation> n&apos;est pas un fichier multimédia valide.</translation>
    </message>
    <message>
        <source>Loading Files</source>
        <translation>Chargement des fichiers</translation>
    </message>
    <message numerus="yes">
        <source>%n files are not valid multi-media files:</source>
        <translation>
            <numerusform>%n fichier n’est pas un fichier multimédia valide&#xa0;:</numerusform>
            <numerusform>%n fichiers ne sont pas des fichiers multimédias valides&#xa0;:</numerusform>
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
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>No file manager answered, so the folder %1 could not be shown.</source>
        <translation>Aucun gestionnaire de fichiers n&apos;a répondu, le dossier %1 n&apos;a donc pas pu être affiché.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Recent</source>
        <translation>Récents</translation>
    </message>
    <message>
        <source>My Favourites</source>
        <translation>Mes favoris</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>Common Video</source>
        <translation>Vidéo courante</translation>
    </message>
    <message>
        <source>Common Audio</source>
        <translation>Audio courant</translation>
    </message>
    <message>
        <source>HD Video</source>
        <translation>Vidéo HD</translation>
    </message>
    <message>
        <source>3D Video</source>
        <translation>Vidéo 3D</translation>
    </message>
    <message>
        <source>Online Video</source>
        <translation>Vidéo en ligne</translation>
    </message>
    <message>
        <source>Game Hardware</source>
        <translation>Consoles de jeu</translation>
    </message>
    <message>
        <source>Media Players</source>
        <translation>Lecteurs multimédias</translation>
    </message>
    <message>
        <source>Mobile Phones</source>
        <translation>Téléphones mobiles</translation>
    </message>
    <message>
        <source>All Profiles</source>
        <translation>Tous les profils</translation>
    </message>
    <message>
        <source>Get More Profiles</source>
        <translation>Plus de profils</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Modernes</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Traitement</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Dossier de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Default Format</source>
        <translation>Format par défaut</translation>
    </message>
    <message>
        <source>Snapshot Folder:</source>
        <translation>Dossier des captures&#xa0;:</translation>
    </message>
    <message>
        <source>Temp Directory</source>
        <translation>Dossier temporaire</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>CPU Core</source>
        <translation>Cœurs du processeur</translation>
    </message>
    <message>
        <source>Customize CPU core number:</source>
        <translation>Nombre de cœurs du processeur&#xa0;:</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>Use GPU encoding</source>
        <translation>Encoder avec le GPU</translation>
    </message>
    <message>
        <source>Checking the graphics hardware...</source>
        <translation>Vérification du matériel graphique...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Reset Default</source>
        <translation>Valeurs par défaut</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Browse Folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Convert Output Directory not exist.</source>
        <translation>Le dossier de sortie n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Snapshot Directory not exist.</source>
        <translation>Le dossier des captures n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Temp Directory not exist.</source>
        <translation>Le dossier temporaire n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Please restart application to apply settings.</source>
        <translation>Veuillez redémarrer l&apos;application pour appliquer les paramètres.</translation>
    </message>
    <message>
        <source>Intel graphics</source>
        <translation>Carte graphique Intel</translation>
    </message>
    <message>
        <source>AMD Radeon graphics</source>
        <translation>Carte graphique AMD Radeon</translation>
    </message>
    <message>
        <source>NVIDIA graphics (NVENC)</source>
        <translation>Carte graphique NVIDIA (NVENC)</translation>
    </message>
    <message>
        <source>%1: hardware encoding works on this computer</source>
        <translation>%1&#xa0;: l&apos;encodage matériel fonctionne sur cet ordinateur</translation>
    </message>
    <message>
        <source>%1: not found usable on this computer</source>
        <translation>%1&#xa0;: absent ou inutilisable sur cet ordinateur</translation>
    </message>
    <message>
        <source>No usable hardware encoder was found; conversions are encoded by the processor.</source>
        <translation>Aucun encodeur matériel utilisable n&apos;a été trouvé&#xa0;; les conversions sont encodées par le processeur.</translation>
    </message>
    <message>
        <source>Hardware shown in colour encodes H.264 and HEVC when GPU encoding is on.</source>
        <translation>Le matériel affiché en couleur encode le H.264 et le HEVC lorsque l&apos;encodage par GPU est activé.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>The sound track kept where the output has room for one (a device profile, a sound file)</source>
        <translation>La piste audio conservée quand la sortie n’en contient qu’une (profil d’appareil, fichier audio)</translation>
    </message>
    <message>
        <source>Preferred sound language</source>
        <translation>Langue audio préférée</translation>
    </message>
    <message>
        <source>Keep location data in converted files</source>
        <translation>Conserver les données de localisation dans les fichiers convertis</translation>
    </message>
    <message>
        <source>The GPS position and the phone&apos;s identifiers a camera records</source>
        <translation>La position GPS et les identifiants du téléphone enregistrés par l’appareil photo</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Langue de l’interface</translation>
    </message>
</context>
<context>
    <name>SkinnedDialog</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TrackLabel</name>
    <message>
        <source>Unknown language</source>
        <translation>Langue inconnue</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 canaux</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(par défaut)</translation>
    </message>
    <message>
        <source>(forced)</source>
        <translation>(forcé)</translation>
    </message>
    <message>
        <source>(pictures)</source>
        <translation>(images)</translation>
    </message>
    <message>
        <source>%1 sound tracks</source>
        <translation>%1 pistes audio</translation>
    </message>
    <message>
        <source>%1 of %2 sound tracks</source>
        <translation>%1 pistes audio sur %2</translation>
    </message>
    <message>
        <source>1 subtitle track</source>
        <translation>1 piste de sous-titres</translation>
    </message>
    <message>
        <source>subtitle track not kept</source>
        <translation>piste de sous-titres non conservée</translation>
    </message>
    <message>
        <source>%1 subtitle tracks</source>
        <translation>%1 pistes de sous-titres</translation>
    </message>
    <message>
        <source>%1 of %2 subtitle tracks</source>
        <translation>%1 pistes de sous-titres sur %2</translation>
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
        <translation>Gras</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>Personnaliser</translation>
    </message>
</context>
<context>
    <name>VideoConvertWidget</name>
    <message>
        <source>Edit Profile</source>
        <translation>Modifier le profil</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Output To Media Library</source>
        <translation>Ajouter à la médiathèque</translation>
    </message>
    <message>
        <source>Start Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil&#xa0;:</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Progression&#xa0;:</translation>
    </message>
    <message>
        <source>time cost:</source>
        <translation>Temps écoulé&#xa0;:</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Please select a profile first.</source>
        <translation>Veuillez d&apos;abord choisir un profil.</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
    <message>
        <source>Please Select a format first.</source>
        <translation>Veuillez d&apos;abord choisir un profil.</translation>
    </message>
    <message>
        <source>Please Add File First.</source>
        <translation>Veuillez d&apos;abord ajouter un fichier.</translation>
    </message>
    <message>
        <source>Please Select a File First.</source>
        <translation>Veuillez d&apos;abord sélectionner un fichier.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is a file, not a folder.</source>
        <translation>Le dossier de sortie «&#xa0;%1&#xa0;» est un fichier, pas un dossier.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; does not exist. Create it?</source>
        <translation>Le dossier de sortie «&#xa0;%1&#xa0;» n&apos;existe pas. Le créer&#xa0;?</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be created.</source>
        <translation>Impossible de créer le dossier de sortie «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Please select a video or audio file first.</source>
        <translation>Veuillez d&apos;abord sélectionner un fichier vidéo ou audio.</translation>
    </message>
    <message>
        <source>Please select a output directory first.</source>
        <translation>Veuillez d&apos;abord choisir un dossier de sortie.</translation>
    </message>
    <message>
        <source>Please open a file first.</source>
        <translation>Veuillez d&apos;abord ouvrir un fichier.</translation>
    </message>
    <message>
        <source>Stop Convert</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Convert Finished.</source>
        <translation>Conversion terminée.</translation>
    </message>
    <message>
        <source>The output is %1 seconds shorter than the source: the source file ends early (it may be damaged or incomplete).</source>
        <translation>La sortie est plus courte que la source de %1 secondes&#xa0;: le fichier source s&apos;arrête trop tôt (il est peut-être endommagé ou incomplet).</translation>
    </message>
    <message>
        <source>The streams were copied without converting; the output starts %1 seconds before the section&apos;s start, at the key frame there.</source>
        <translation>Les flux ont été copiés sans conversion&#xa0;; la sortie commence %1 secondes avant le début de la section, à l&apos;image clé qui s&apos;y trouve.</translation>
    </message>
    <message>
        <source>Convert Finished</source>
        <translation>Conversion terminée</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Merge Aborted</source>
        <translation>Fusion interrompue</translation>
    </message>
    <message>
        <source>Merge Aborted.</source>
        <translation>Fusion interrompue.</translation>
    </message>
    <message>
        <source>Convert Aborted</source>
        <translation>Conversion interrompue</translation>
    </message>
    <message>
        <source>Convert Aborted.</source>
        <translation>Conversion interrompue.</translation>
    </message>
    <message>
        <source>Merge Failed</source>
        <translation>Échec de la fusion</translation>
    </message>
    <message>
        <source>Merge Failed.</source>
        <translation>Échec de la fusion.</translation>
    </message>
    <message>
        <source>Convert Failed</source>
        <translation>Échec de la conversion</translation>
    </message>
    <message>
        <source>Convert Failed.</source>
        <translation>Échec de la conversion.</translation>
    </message>
    <message>
        <source>The reason is unknown.</source>
        <translation>La cause est inconnue.</translation>
    </message>
    <message>
        <source>The disk is full. Free some space or choose another output folder.</source>
        <translation>Le disque est plein. Libérez de l&apos;espace ou choisissez un autre dossier de sortie.</translation>
    </message>
    <message>
        <source>The output folder cannot be written to: no permission. Choose another output folder.</source>
        <translation>Impossible d&apos;écrire dans le dossier de sortie&#xa0;: autorisation refusée. Choisissez un autre dossier de sortie.</translation>
    </message>
    <message>
        <source>The output file cannot be written (%1).</source>
        <translation>Impossible d&apos;écrire le fichier de sortie (%1).</translation>
    </message>
    <message>
        <source>The source file cannot be found. It may have been moved, renamed or deleted.</source>
        <translation>Le fichier source est introuvable. Il a peut-être été déplacé, renommé ou supprimé.</translation>
    </message>
    <message>
        <source>The source file cannot be read: no permission.</source>
        <translation>Impossible de lire le fichier source&#xa0;: autorisation refusée.</translation>
    </message>
    <message>
        <source>This system has no encoder for %1. Choose another profile.</source>
        <translation>Ce système ne dispose d&apos;aucun encodeur pour %1. Choisissez un autre profil.</translation>
    </message>
    <message>
        <source>The source file is damaged or is not a media file this program can read.</source>
        <translation>Le fichier source est endommagé ou n&apos;est pas un fichier multimédia que ce programme sait lire.</translation>
    </message>
    <message>
        <source>The conversion stopped with an error: %1</source>
        <translation>La conversion s&apos;est arrêtée sur une erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 i/s</translation>
    </message>
    <message>
        <source>%1× real time</source>
        <translation>%1× temps réel</translation>
    </message>
    <message>
        <source>file left %1</source>
        <translation>fichier&#xa0;: reste %1</translation>
    </message>
    <message>
        <source>all left %1</source>
        <translation>total&#xa0;: reste %1</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversion terminée</translation>
    </message>
    <message>
        <source>%1 converted, %2 failed.</source>
        <translation>Convertis&#xa0;: %1, en échec&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 converted.</source>
        <translation>Convertis&#xa0;: %1.</translation>
    </message>
    <message>
        <source>%1 of %2 files could not be converted.</source>
        <translation>Conversion impossible pour %1 des %2 fichiers.</translation>
    </message>
    <message>
        <source>Point at &quot;Failed&quot; in the Status column to see why.</source>
        <translation>Pointez sur «&#xa0;Échec&#xa0;» dans la colonne «&#xa0;État&#xa0;» pour en voir la raison.</translation>
    </message>
    <message>
        <source>The disk is full, so the files after it were not started. Free some space or choose another output folder.</source>
        <translation>Le disque est plein&#xa0;; les fichiers suivants n’ont donc pas été commencés. Libérez de l’espace ou choisissez un autre dossier de sortie.</translation>
    </message>
    <message>
        <source>The edit settings cannot be applied to this file: %1</source>
        <translation>Les réglages de modification ne peuvent pas être appliqués à ce fichier&#xa0;: %1</translation>
    </message>
    <message>
        <source>The source file is too short to convert.</source>
        <translation>Le fichier source est trop court pour être converti.</translation>
    </message>
    <message>
        <source>The output has %1 frames per second instead of %2: the output format or the device allows no more.</source>
        <translation>La sortie a %1 images par seconde au lieu de %2&#xa0;: le format de sortie ou l&apos;appareil n&apos;en permet pas davantage.</translation>
    </message>
    <message>
        <source>A conversion is in progress. Stop it?</source>
        <translation>Une conversion est en cours. L&apos;arrêter&#xa0;?</translation>
    </message>
    <message>
        <source>Convert All</source>
        <translation>Tout convertir</translation>
    </message>
    <message>
        <source>Convert all %1 files again?</source>
        <translation>Convertir à nouveau les %1 fichiers&#xa0;?</translation>
    </message>
    <message>
        <source>%1 of %2 files were written with a warning:</source>
        <translation>%1 fichiers sur %2 ont été écrits avec un avertissement&#xa0;:</translation>
    </message>
    <message>
        <source>Merge %1 entries into one file</source>
        <translation>Fusionner %1 entrées en un seul fichier</translation>
    </message>
    <message>
        <source>%1 entries merged into one file.</source>
        <translation>%1 entrées fusionnées en un seul fichier.</translation>
    </message>
    <message>
        <source>Burn to Disc</source>
        <translation>Graver sur disque</translation>
    </message>
    <message>
        <source>the profile&apos;s device plays one sound track</source>
        <translation>l’appareil du profil ne lit qu’une piste audio</translation>
    </message>
    <message>
        <source>the output format holds one sound track</source>
        <translation>le format de sortie ne contient qu’une piste audio</translation>
    </message>
    <message>
        <source>the output format holds no subtitles</source>
        <translation>le format de sortie ne contient pas de sous-titres</translation>
    </message>
    <message>
        <source>the output format holds text subtitles only, not pictures</source>
        <translation>le format de sortie ne contient que des sous-titres texte, pas d’images</translation>
    </message>
    <message>
        <source>they cannot be converted</source>
        <translation>elles ne peuvent pas être converties</translation>
    </message>
    <message>
        <source>the entries differ in their sound tracks, so the merged file keeps one of each</source>
        <translation>les entrées ont des pistes audio différentes, le fichier fusionné en garde donc une par entrée</translation>
    </message>
    <message>
        <source>a merged file holds no subtitles</source>
        <translation>un fichier fusionné ne contient pas de sous-titres</translation>
    </message>
    <message>
        <source>%1 of %2 sound tracks were not kept: %3.</source>
        <translation>%1 pistes audio sur %2 n’ont pas été conservées : %3.</translation>
    </message>
    <message>
        <source>%1 of %2 subtitle tracks were not kept: %3.</source>
        <translation>%1 pistes de sous-titres sur %2 n’ont pas été conservées : %3.</translation>
    </message>
</context>
<context>
    <name>VideoEditTab</name>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparence&#xa0;:</translation>
    </message>
    <message>
        <source>Horizontal Space:</source>
        <translation>Marge horizontale&#xa0;:</translation>
    </message>
    <message>
        <source>Vertical Space:</source>
        <translation>Marge verticale&#xa0;:</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacité&#xa0;:</translation>
    </message>
</context>
<context>
    <name>VideoEditTabCrop</name>
    <message>
        <source>Keep Original</source>
        <translation>Conserver l&apos;original</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Plein écran</translation>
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
        <translation>Zoom&#xa0;:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Gauche&#xa0;:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Haut&#xa0;:</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio</source>
        <translation>Conserver les proportions</translation>
    </message>
    <message>
        <source>Cropped Area Size:</source>
        <translation>Taille de la zone&#xa0;:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>×</translation>
    </message>
    <message>
        <source>Tip:</source>
        <translation>Astuce&#xa0;:</translation>
    </message>
    <message>
        <source>Ctrl+Arrow key: Adjust the crop area location; Shift+Arrow key:Zoom the crop area.</source>
        <translation>Ctrl+flèche&#xa0;: déplacer la zone de recadrage&#xa0;; Maj+flèche&#xa0;: redimensionner la zone de recadrage.</translation>
    </message>
    <message>
        <source>Show result</source>
        <translation>Voir le résultat</translation>
    </message>
    <message>
        <source>Show the picture cropped in the preview</source>
        <translation>Montrer l&apos;image recadrée dans l&apos;aperçu</translation>
    </message>
</context>
<context>
    <name>VideoEditTabEffect</name>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>No Effect</source>
        <translation>Aucun effet</translation>
    </message>
    <message>
        <source>Deshake</source>
        <translation>Stabiliser</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>Negate</source>
        <translation>Négatif</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Repeat Odd Field</source>
        <translation>Répéter les trames impaires</translation>
    </message>
    <message>
        <source>Repeat Even Field</source>
        <translation>Répéter les trames paires</translation>
    </message>
    <message>
        <source>Odd Interpolate</source>
        <translation>Interpoler les trames impaires</translation>
    </message>
    <message>
        <source>Even Interpolate</source>
        <translation>Interpoler les trames paires</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effet</translation>
    </message>
    <message>
        <source>Deinterlacing</source>
        <translation>Désentrelacement</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
</context>
<context>
    <name>VideoEditTabSubtitle</name>
    <message>
        <source>Enable the plug-in subtitle</source>
        <translation>Utiliser des sous-titres externes</translation>
    </message>
    <message>
        <source>Enable customized style</source>
        <translation>Utiliser un style personnalisé</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>incorrect subtitle file!</source>
        <translation>Fichier de sous-titres incorrect&#xa0;!</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>subtitle files(*.srt *.ass *.ssa)</source>
        <translation>Fichiers de sous-titres(*.srt *.ass *.ssa)</translation>
    </message>
    <message>
        <source>Draw one of this file&apos;s own subtitle tracks into the picture, or a subtitle file</source>
        <translation>Incruster dans l’image une des pistes de sous-titres de ce fichier, ou un fichier de sous-titres</translation>
    </message>
    <message>
        <source>Subtitle file</source>
        <translation>Fichier de sous-titres</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>Piste %1</translation>
    </message>
</context>
<context>
    <name>VideoEditTabWatermark</name>
    <message>
        <source>Image Watermark</source>
        <translation>Filigrane image</translation>
    </message>
    <message>
        <source>Image Size:</source>
        <translation>Taille de l&apos;image&#xa0;:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>×</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The watermark image &quot;%1&quot; is missing or is not a picture.</source>
        <translation>L&apos;image du filigrane «&#xa0;%1&#xa0;» est introuvable ou n&apos;est pas une image.</translation>
    </message>
    <message>
        <source>Select Image Files</source>
        <translation>Choisir des fichiers image</translation>
    </message>
    <message>
        <source>All Images (*.tiff *.tif *.gif *.png *.jpg *.jpeg *.jfif *.bmp *.ico *.emf *.wmf);;Tag Image File Format (*.tiff);;Tag Image File Format (*.tif);;CompuServe GIF (*.gif);;Portable Network Graphics (*.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;JPEG Image File (*.jfif);;Bitmaps (*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)</source>
        <translation>Toutes les images (*.tiff *.tif *.gif *.png *.jpg *.jpeg *.jfif *.bmp *.ico *.emf *.wmf);;Image TIFF (*.tiff);;Image TIFF (*.tif);;GIF CompuServe (*.gif);;Image PNG (*.png);;Image JPEG (*.jpg);;Image JPEG (*.jpeg);;Image JPEG (*.jfif);;Bitmaps (*.bmp);;Icônes (*.ico);;Métafichiers améliorés (*.emf);;Métafichiers (*.wmf)</translation>
    </message>
    <message>
        <source>Enable Watermark</source>
        <translation>Activer le filigrane</translation>
    </message>
    <message>
        <source>Text Watermark</source>
        <translation>Filigrane texte</translation>
    </message>
</context>
<context>
    <name>VideoListCommands</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Convert In Progress. Files could not be removed until convert finished.</source>
        <translation>Une conversion est en cours. Les fichiers ne pourront être retirés qu&apos;à la fin de la conversion.</translation>
    </message>
    <message>
        <source>Open Video Files</source>
        <translation>Ouvrir des fichiers vidéo</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Ouvrir un dossier</translation>
    </message>
    <message numerus="yes">
        <source>Remove all %n file(s) from the list?</source>
        <translation>
            <numerusform>Retirer %n fichier de la liste&#xa0;?</numerusform>
            <numerusform>Retirer les %n fichiers de la liste&#xa0;?</numerusform>
        </translation>
    </message>
    <message>
        <source>Sound tracks:</source>
        <translation>Pistes audio :</translation>
    </message>
    <message>
        <source>Subtitle tracks:</source>
        <translation>Pistes de sous-titres :</translation>
    </message>
    <message>
        <source>Chapters:</source>
        <translation>Chapitres :</translation>
    </message>
</context>
<context>
    <name>VideoListModel</name>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (introuvable)</translation>
    </message>
    <message>
        <source>The file %1 is missing.</source>
        <translation>Le fichier %1 est introuvable.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Joins the parts of a list row a screen reader reads: &quot;clip.mp4, 00:01:30, Done&quot;.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>Crop: %1×%2 from (%3, %4)</source>
        <translation>Recadrage&#xa0;: %1×%2 à partir de (%3, %4)</translation>
    </message>
    <message>
        <source>brightness %1</source>
        <translation>luminosité %1</translation>
    </message>
    <message>
        <source>contrast %1</source>
        <translation>contraste %1</translation>
    </message>
    <message>
        <source>saturation %1</source>
        <translation>saturation %1</translation>
    </message>
    <message>
        <source>volume %1</source>
        <translation>volume %1</translation>
    </message>
    <message>
        <source>sharpen</source>
        <translation>netteté</translation>
    </message>
    <message>
        <source>deshake</source>
        <translation>stabilisation</translation>
    </message>
    <message>
        <source>blur</source>
        <translation>flou</translation>
    </message>
    <message>
        <source>negative</source>
        <translation>négatif</translation>
    </message>
    <message>
        <source>deinterlace</source>
        <translation>désentrelacement</translation>
    </message>
    <message>
        <source>Effects: %1</source>
        <translation>Effets&#xa0;: %1</translation>
    </message>
    <message>
        <source>Subtitles: %1</source>
        <translation>Sous-titres&#xa0;: %1</translation>
    </message>
    <message>
        <source>Watermark: &quot;%1&quot;</source>
        <translation>Filigrane&#xa0;: «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Watermark: %1</source>
        <translation>Filigrane&#xa0;: %1</translation>
    </message>
    <message>
        <source>Mirrored left to right</source>
        <translation>Miroir gauche-droite</translation>
    </message>
    <message>
        <source>Mirrored top to bottom</source>
        <translation>Miroir haut-bas</translation>
    </message>
    <message>
        <source>Done, with a warning</source>
        <translation>Terminé, avec un avertissement</translation>
    </message>
    <message>
        <source>Edited:</source>
        <translation>Modifié&#xa0;:</translation>
    </message>
</context>
<context>
    <name>VideoListPopupMenu</name>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Découper</translation>
    </message>
    <message>
        <source>Edit Effect</source>
        <translation>Modifier les effets</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Tout retirer</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Informations sur le fichier</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Convert All</source>
        <translation>Tout convertir</translation>
    </message>
    <message>
        <source>Convert Selected</source>
        <translation>Convertir la sélection</translation>
    </message>
    <message>
        <source>Audio Tracks</source>
        <translation>Pistes audio</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Sous-titres</translation>
    </message>
    <message>
        <source>All Tracks</source>
        <translation>Toutes les pistes</translation>
    </message>
    <message>
        <source>Default Track Only</source>
        <translation>Piste par défaut seulement</translation>
    </message>
    <message>
        <source>All Subtitles</source>
        <translation>Tous les sous-titres</translation>
    </message>
    <message>
        <source>No Subtitles</source>
        <translation>Aucun sous-titre</translation>
    </message>
    <message>
        <source>output track %1</source>
        <translation>piste de sortie %1</translation>
    </message>
    <message>
        <source>Ticked tracks are written in the order ticked</source>
        <translation>Les pistes cochées sont écrites dans l’ordre où elles ont été cochées</translation>
    </message>
</context>
<context>
    <name>VideoListWidget</name>
    <message>
        <source>Files to convert</source>
        <translation>Fichiers à convertir</translation>
    </message>
</context>
<context>
    <name>VideoMenuBarWidget</name>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Ajouter un fichier</translation>
    </message>
    <message>
        <source>Download Video</source>
        <translation>Télécharger une vidéo</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Informations sur le fichier</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Découper</translation>
    </message>
    <message>
        <source>Video Edit</source>
        <translation>Modifier la vidéo</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Tout retirer</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Merge Into One File</source>
        <translation>Fusionner en un seul fichier</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Customize Profile</source>
        <translation>Personnaliser les profils</translation>
    </message>
    <message>
        <source>Open Output Directory</source>
        <translation>Ouvrir le dossier de sortie</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Post Task Actions</source>
        <translation>Après la conversion</translation>
    </message>
    <message>
        <source>Do Nothing</source>
        <translation>Ne rien faire</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Quitter le programme</translation>
    </message>
    <message>
        <source>Shutdown Computer</source>
        <translation>Éteindre l&apos;ordinateur</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Aide en ligne</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Check Update</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Product Page</source>
        <translation>Page du produit</translation>
    </message>
    <message>
        <source>Convert All</source>
        <translation>Tout convertir</translation>
    </message>
    <message>
        <source>Help Contents</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>VideoPlayerWidget</name>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Reculer</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Avancer</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Couper le son</translation>
    </message>
    <message>
        <source>Open Snapshot Folder</source>
        <translation>Ouvrir le dossier des captures</translation>
    </message>
    <message>
        <source>Change Snapshot Folder</source>
        <translation>Changer le dossier des captures</translation>
    </message>
    <message>
        <source>Snapshot Format</source>
        <translation>Format des captures</translation>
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
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>selected video file is not a valid video file.</source>
        <translation>Le fichier sélectionné n&apos;est pas un fichier vidéo valide.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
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
        <translation>Volume</translation>
    </message>
</context>
<context>
    <name>VideoProfileMenuWidget</name>
    <message>
        <source>Customize</source>
        <translation>Personnaliser</translation>
    </message>
    <message>
        <source>size of the source</source>
        <translation>taille de la source</translation>
    </message>
    <message>
        <source>frame rate of the source</source>
        <translation>fréquence d&apos;images de la source</translation>
    </message>
    <message>
        <source>Video: %1, %2, %3, %4</source>
        <translation>Vidéo&#xa0;: %1, %2, %3, %4</translation>
    </message>
    <message>
        <source>lossless</source>
        <translation>sans perte</translation>
    </message>
    <message>
        <source>Audio: %1, %2, %3, %4</source>
        <translation>Audio&#xa0;: %1, %2, %3, %4</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>constant quality %1 (%2 %3)</source>
        <translation>qualité constante %1 (%2 %3)</translation>
    </message>
    <message>
        <source>file size %1 MB</source>
        <translation>taille de fichier %1 Mo</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>new name:</source>
        <translation>Nouveau nom&#xa0;:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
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
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>VideoToolBarWidget</name>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effets</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Découper</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Fusionner</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Add Files...</source>
        <translation>Ajouter des fichiers...</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>Ajouter un dossier...</translation>
    </message>
    <message>
        <source>More Ways to Add</source>
        <translation>Autres façons d&apos;ajouter</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
</context>
<context>
    <name>VideoTrimDialog</name>
    <message>
        <source>Clip</source>
        <translation>Découper</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Avancer</translation>
    </message>
    <message>
        <source>Go to the start of the section</source>
        <translation>Aller au début de la section</translation>
    </message>
    <message>
        <source>Start here</source>
        <translation>Placer le début ici</translation>
    </message>
    <message>
        <source>End here</source>
        <translation>Placer la fin ici</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Tout retirer</translation>
    </message>
    <message>
        <source>warnning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>selected video file is not a valid video file.</source>
        <translation>Le fichier sélectionné n&apos;est pas un fichier vidéo valide.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vidéos</translation>
    </message>
</context>
<context>
    <name>VideoTrimDialogSectionChooser</name>
    <message>
        <source>Drag to set the start</source>
        <translation>Faire glisser pour fixer le début</translation>
    </message>
    <message>
        <source>Drag to set the end</source>
        <translation>Faire glisser pour fixer la fin</translation>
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
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>Click </source>
        <extracomment>One sentence with the add-files and add-folder buttons in it: &quot;Click [files] or [folder] to start.&quot;</extracomment>
        <translation>cliquez sur </translation>
    </message>
    <message>
        <source> or </source>
        <extracomment>Between the add-files and the add-folder button.</extracomment>
        <translation> ou </translation>
    </message>
    <message>
        <source> to start. </source>
        <extracomment>After the add-folder button; ends the sentence.</extracomment>
        <translation> pour commencer. </translation>
    </message>
    <message>
        <source>Drag and drop your file here or</source>
        <translation>Déposez vos fichiers ici ou</translation>
    </message>
</context>
</TS>
