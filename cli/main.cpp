/*
 * Parses the converter's command line and hands each job to a ConvertCommand function, whose
 * return value becomes the exit status. The arguments are kept twice, index for index: rawArgs
 * holds the file system's bytes, used for input names, and args holds the decoded text, used to
 * match options. main dispatches in a fixed order: help, version, the fixed-shape commands
 * (profile list, probe, download), the DVD image form, and last the conversion loop. That loop
 * fills ConvertOptions, then checks the rules that span several options before it calls convert or
 * merge.
 */
#include "cli/convertcommand.h"

#include "burn/dvdauthoringfiles.h"
#include "engine/transcodejob.h"
#include "util/programversion.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cmath>
#include <csignal>
#include <cstdio>

namespace {

// usage() prints this to standard error after its reason line; a help request prints it to
// standard output with exit status 0.
const char* const kUsage =
    "Usage:\n"
    "  quillbeam-convert --list-profiles\n"
    "  quillbeam-convert --probe FILE\n"
    "  quillbeam-convert --profile ID [options] INPUT...\n"
    "  quillbeam-convert --download URL [--output-dir DIR]\n"
    "  quillbeam-convert --dvd-image FILE.iso [--label L] [--threads N] INPUT\n"
    "  quillbeam-convert --version\n"
    "\n"
    "Converts each INPUT with the output profile ID (the user's own settings for it\n"
    "included) into a new file that never overwrites an existing one, and prints\n"
    "each output path; progress goes to standard error. A path with a control\n"
    "character (a line break) is printed in double quotes with C escapes.\n"
    "\n"
    "--download saves the video of a web page (or a media address) into DIR and\n"
    "prints its path; with yt-dlp installed far more sites work.\n"
    "\n"
    "Options:\n"
    "  --start MS, --end MS     convert only this section (milliseconds); with\n"
    "                           --merge, the section of the input that follows\n"
    "  --merge                  all inputs, in the order given, into one output\n"
    "                           named after the first\n"
    "  --output-dir DIR         where the output goes (default: the current folder)\n"
    "  --size WxH               picture size (0x0 keeps the source's)\n"
    "  --frame-rate FPS         frames per second (0 keeps the source's)\n"
    "  --video-bitrate BPS, --audio-bitrate BPS, --sample-rate HZ, --channels N\n"
    "  --threads N              encoder threads, 1 to 64 (default 0: all cores)\n"
    "  --copy-streams           copy the source's streams without converting when\n"
    "                           they already have the profile's codecs, size and rate\n"
    "  --keep-hdr yes|no        keep HDR sources in HDR (10 bits) where the profile's\n"
    "                           codec can carry it and the size is kept (default: the\n"
    "                           profile's choice); no: convert them to SDR\n"
    "  --audio-tracks all|default|LIST\n"
    "                           sound tracks kept: all (the default where the format\n"
    "                           holds several), the one in the preferred language or\n"
    "                           the source's default, or track numbers and language\n"
    "                           codes in the output's order, e.g. 2,eng\n"
    "  --subtitles all|none|LIST subtitle tracks kept (default: all the format holds)\n"
    "  --burn-subtitles N       draw subtitle track N into the picture\n"
    "  --keep-location          keep GPS position and phone identifiers\n"
    "  --quality N              constant quality, 0 to 100 (100 best), mapped to the\n"
    "                           encoder's own scale (x264/x265/VP9/AV1 CRF, MPEG-4 q)\n"
    "  --target-size MB         fit the whole file into MB megabytes (1 MB = 1000000\n"
    "                           bytes): lands within 3 % under, never over\n"
    "  --speed N                encoder speed, 1 (fastest) to 5 (smallest files)\n"
    "  --jobs N                 inputs converted at once when the encoders use one\n"
    "                           thread each, as sound does (default: processor threads)\n"
    "  --print0                 end each output path with NUL instead of a line break\n"
    "  --verbose                write the engine's diagnostics to standard error\n"
    "\n"
    "  --                       everything after it is an input file\n"
    "\n"
    "--dvd-image converts INPUT with the DVD profile and writes a DVD-Video disc\n"
    "image with the volume label L (default \"DISC(Video_DVD)\").\n"
    "\n"
    "Exit status: 0 success, 1 failure, 2 usage error.\n";

// Both option loops set this for --verbose; while it is false, messageHandler drops debug-level
// messages and lets every other level through.
bool g_verbose = false;

// Every message goes to standard error on its own line, so Qt's diagnostics never mix into the
// output paths on standard output.
void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg && !g_verbose)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// main installs this for four termination signals; it does nothing but call requestStop, which the
// header marks as meant for a signal handler.
void onSignal(int)
{
    ConvertCommand::requestStop();
}

// Returns the usage-error status 2, so a caller can write return usage(...) in one step; a null
// problem prints only the usage text, as for an empty command line.
int usage(const char* problem)
{
    if (problem)
        std::fprintf(stderr, "quillbeam-convert: %s\n", problem);
    std::fputs(kUsage, stderr);
    return 2;
}

// Moves i onto the value before it checks it, so i has already passed the value when the function
// returns. It fails when no argument follows, when the text is not an integer, or when the integer
// is negative; for example, "--start -5" stores -5 and returns false. Upper limits are left to the
// caller.
bool readNumber(const QStringList& args, int& i, qint64* value)
{
    if (i + 1 >= args.size())
        return false;
    bool ok = false;
    *value = args.at(++i).toLongLong(&ok);
    return ok && *value >= 0;
}

// "--help" as an option, not as the value of one ("--label --help").
bool asksForHelp(const QStringList& args)
{
    // Each option listed here uses up the next argument, so the loop below skips that argument and
    // never tests it for --help or -h.
    static const QStringList takesValue{
        QStringLiteral("--profile"),       QStringLiteral("--start"),       QStringLiteral("--end"),
        QStringLiteral("--output-dir"),    QStringLiteral("--jobs"),        QStringLiteral("--threads"),
        QStringLiteral("--size"),          QStringLiteral("--frame-rate"),  QStringLiteral("--video-bitrate"),
        QStringLiteral("--audio-bitrate"), QStringLiteral("--sample-rate"), QStringLiteral("--channels"),
        QStringLiteral("--dvd-image"),     QStringLiteral("--label"),       QStringLiteral("--download"),
        QStringLiteral("--probe"),         QStringLiteral("--audio-tracks"), QStringLiteral("--subtitles"),
        QStringLiteral("--burn-subtitles"), QStringLiteral("--quality"),  QStringLiteral("--target-size"),
        QStringLiteral("--speed")};
    // Only the option part of the line is passed in, so a --help after "--" is never seen here.
    for (int i = 0; i < args.size(); ++i) {
        if (takesValue.contains(args.at(i)))
            ++i;
        else if (args.at(i) == QLatin1String("--help") || args.at(i) == QLatin1String("-h"))
            return true;
    }
    return false;
}

// Handles the --dvd-image form. Options may come in any order around the single input, and the
// only other options allowed are --label, --threads and --verbose; any other "--" word is refused
// by name. The label is set to its default before parsing, so it stays at that default when
// --label is not given.
int dvdImageCommand(const QStringList& args, const QList<QByteArray>& rawArgs)
{
    ConvertCommand::DvdImageOptions options;
    options.label = QStringLiteral("DISC(Video_DVD)");
    QList<QByteArray> inputs;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        qint64 number = 0;
        if (arg == QLatin1String("--dvd-image")) {
            if (i + 1 >= args.size())
                return usage("--dvd-image needs an image file name");
            options.imageFile = args.at(++i);
        } else if (arg == QLatin1String("--label")) {
            if (i + 1 >= args.size())
                return usage("--label needs a text");
            options.label = args.at(++i);
        } else if (arg == QLatin1String("--threads")) {
            // The upper bound comes from TranscodeJob::MaxThreads, while the message states the
            // range as text.
            if (!readNumber(args, i, &number) || number > TranscodeJob::MaxThreads)
                return usage("--threads needs a number from 0 to 64");
            options.threads = int(number);
        } else if (arg == QLatin1String("--verbose")) {
            g_verbose = true;
        } else if (arg == QLatin1String("--")) {
            // Inputs after "--" come from rawArgs at the same index, so their names keep their
            // bytes.
            inputs << rawArgs.mid(i + 1);
            break;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return usage(qPrintable(QStringLiteral("%1 does not go with --dvd-image").arg(arg)));
        } else {
            inputs << rawArgs.at(i);
        }
    }
    // Counted after the loop, so a missing input and extra inputs both fail with this one message.
    if (inputs.size() != 1)
        return usage("--dvd-image takes exactly one input file");
    // Catches a value taken from the next option, as in "--dvd-image --label x", which would make
    // "--label" the image name.
    if (options.imageFile.isEmpty() || options.imageFile.startsWith(QLatin1String("--")))
        return usage("--dvd-image needs an image file name");
    // The label must come back from volumeLabel unchanged: any change that function would make
    // leads to a refusal, and the image never gets a different label from the one typed.
    if (DvdAuthoringFiles::volumeLabel(options.label) != options.label)
        return usage("--label takes 1 to 32 printable ASCII characters and does not begin with -");
    options.input = inputs.first();
    return ConvertCommand::dvdImage(options);
}

} // namespace

int main(int argc, char* argv[])
{
    // Taken before the application object sees them: input names stay the
    // file system's bytes, whatever their encoding.
    QList<QByteArray> rawArgs;
    for (int i = 1; i < argc; ++i)
        rawArgs << QByteArray(argv[i]);
    // The application object is made only after rawArgs is copied from argv; every later parse
    // reads that copy, not the application's own argument list.
    QCoreApplication app(argc, argv);
    // Installed before any job runs, so engine messages already follow the --verbose rule.
    qInstallMessageHandler(messageHandler);
    // Whatever ends the run (Ctrl+C, kill, a closed terminal, Ctrl+\) stops
    // it cleanly, so no half-written file stays behind.
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(sig, onSignal);

    // QFile::decodeName uses the file system's encoding, so option words compare as text while
    // inputs are still read from rawArgs at the same index.
    QStringList args;
    for (const QByteArray& arg : rawArgs)
        args << QFile::decodeName(arg);
    if (args.isEmpty())
        return usage(nullptr);
    // Help is looked for only before "--"; after it, "--help" is an input file name. The same
    // optionArgs is later searched for --dvd-image.
    const int endOfOptions = args.indexOf(QStringLiteral("--"));
    const QStringList optionArgs = endOfOptions >= 0 ? args.mid(0, endOfOptions) : args;
    if (asksForHelp(optionArgs)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // --version counts only when it is the sole argument; with anything else it reaches one of the
    // option loops and is refused there as an option that does not belong.
    if (args.size() == 1 && args.first() == QLatin1String("--version")) {
        std::printf("quillbeam-convert %s\n", qPrintable(programVersion()));
        return 0;
    }
    // These forms must begin the line and take a fixed number of arguments, checked by size alone;
    // for example, "--probe a b" is a usage error.
    if (args.first() == QLatin1String("--list-profiles"))
        return args.size() == 1 ? ConvertCommand::listProfiles() : usage("--list-profiles takes no arguments");
    if (args.first() == QLatin1String("--probe"))
        return args.size() == 2 ? ConvertCommand::probe(args.at(1)) : usage("--probe takes one file");

    // Only two shapes are accepted: the address alone, or the address followed by --output-dir
    // DIR. An empty output folder means the current folder.
    if (args.first() == QLatin1String("--download")) {
        if (args.size() == 2)
            return ConvertCommand::download(args.at(1), {});
        if (args.size() == 4 && args.at(2) == QLatin1String("--output-dir"))
            return ConvertCommand::download(args.at(1), args.at(3));
        return usage("--download takes an address and optionally --output-dir DIR");
    }
    // Searched only before "--", so a file named --dvd-image after "--" stays an input to a normal
    // conversion.
    if (optionArgs.contains(QStringLiteral("--dvd-image")))
        return dvdImageCommand(args, rawArgs);

    // pending gathers --start and --end until the next input arrives; addInput then gives it to
    // that input and clears it. This is how --merge gives each input the section written before
    // it, and why sections and inputs always have the same length.
    ConvertCommand::ConvertOptions options;
    ConvertCommand::InputSection pending;
    const auto addInput = [&](const QByteArray& input) {
        options.inputs << input;
        options.sections << pending;
        pending = ConvertCommand::InputSection();
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        qint64 number = 0;
        if (arg == QLatin1String("--profile")) {
            if (i + 1 >= args.size())
                return usage("--profile needs an id");
            options.profileId = args.at(++i);
        } else if (arg == QLatin1String("--start")) {
            if (!readNumber(args, i, &number))
                return usage("--start needs milliseconds");
            // options.msStart holds the last --start anywhere on the line and serves a plain
            // conversion, while pending ties the value to the next input for --merge. For example,
            // "--start 1000 a b" gives a the section from 1000, gives b none, and without --merge
            // cuts both from 1000.
            options.msStart = number;
            pending.msStart = number;
        } else if (arg == QLatin1String("--end")) {
            if (!readNumber(args, i, &number))
                return usage("--end needs milliseconds");
            options.msEnd = number;
            pending.msEnd = number;
        } else if (arg == QLatin1String("--output-dir")) {
            if (i + 1 >= args.size())
                return usage("--output-dir needs a folder");
            options.outputDir = args.at(++i);
        } else if (arg == QLatin1String("--jobs")) {
            // Unlike --threads, 0 is refused here; only leaving out --jobs gives its default.
            if (!readNumber(args, i, &number) || number < 1 || number > 256)
                return usage("--jobs needs a number from 1 to 256");
            options.jobs = int(number);
        } else if (arg == QLatin1String("--threads")) {
            if (!readNumber(args, i, &number) || number > TranscodeJob::MaxThreads)
                return usage("--threads needs a number from 0 to 64");
            options.threads = int(number);
        } else if (arg == QLatin1String("--size")) {
            // The value is lower-cased, so "1280X720" splits like "1280x720". A missing value
            // leaves parts empty and okW and okH false, which ends in the usage error below.
            const QStringList parts = i + 1 < args.size() ? args.at(++i).toLower().split(QLatin1Char('x')) : QStringList();
            bool okW = false;
            bool okH = false;
            if (parts.size() == 2) {
                options.width = parts[0].toInt(&okW);
                options.height = parts[1].toInt(&okH);
            }
            // One side at 0 alone is refused: "0x720" fails, "0x0" (keep the source's size)
            // passes, and "1280x720" passes.
            if (!okW || !okH || options.width < 0 || options.height < 0 || (options.width == 0) != (options.height == 0))
                return usage("--size needs WIDTHxHEIGHT");
        } else if (arg == QLatin1String("--frame-rate")) {
            bool ok = false;
            // A missing value gives -1 with ok false, so the range check below refuses it.
            const double fps = i + 1 < args.size() ? args.at(++i).toDouble(&ok) : -1;
            if (!ok || fps < 0 || fps > 240)
                return usage("--frame-rate needs frames per second");
            // Stored in thousandths and rounded to the nearest one: 29.97 gives 29970 and 23.976
            // gives 23976. The 240 limit keeps the result at 240000 at most.
            options.frameRateMilli = int(fps * 1000 + 0.5);
        } else if (arg == QLatin1String("--video-bitrate") || arg == QLatin1String("--audio-bitrate")
                   || arg == QLatin1String("--sample-rate") || arg == QLatin1String("--channels")) {
            // One check serves four options; the upper bound of 1000000000 keeps the int
            // conversion below within range.
            if (!readNumber(args, i, &number) || number > 1000000000)
                return usage(qPrintable(QStringLiteral("%1 needs a number").arg(arg)));
            // Picks the field from the option name, so all four share the parsing above.
            int* field = arg == QLatin1String("--video-bitrate") ? &options.videoBitrate
                : arg == QLatin1String("--audio-bitrate")        ? &options.audioBitrate
                : arg == QLatin1String("--sample-rate")          ? &options.sampleRate
                                                                  : &options.channels;
            *field = int(number);
        } else if (arg == QLatin1String("--merge")) {
            options.merge = true;
        } else if (arg == QLatin1String("--copy-streams")) {
            options.copyStreams = true;
        } else if (arg == QLatin1String("--keep-hdr")) {
            const QString value = i + 1 < args.size() ? args.at(++i) : QString();
            if (value != QLatin1String("yes") && value != QLatin1String("no"))
                return usage("--keep-hdr needs yes or no");
            options.keepHdr = value == QLatin1String("yes") ? 1 : 0;
        } else if (arg == QLatin1String("--audio-tracks") || arg == QLatin1String("--subtitles")) {
            const bool sound = arg == QLatin1String("--audio-tracks");
            const QString none = sound ? QStringLiteral("default") : QStringLiteral("none");
            // isTrackList gets the one keyword, besides "all", that this option takes: "default"
            // for sound and "none" for subtitles; the same word goes into the error message.
            if (i + 1 >= args.size() || !ConvertCommand::isTrackList(args.at(i + 1), none))
                return usage(qPrintable(QStringLiteral("%1 needs all, %2, or track numbers and language codes (2,eng)").arg(arg, none)));
            (sound ? options.audioTracks : options.subtitles) = args.at(++i);
        } else if (arg == QLatin1String("--burn-subtitles")) {
            // Track numbers start at 1, because 0 means that no subtitle is drawn into the
            // picture.
            if (!readNumber(args, i, &number) || number < 1 || number > 999)
                return usage("--burn-subtitles needs a subtitle track number");
            options.burnSubtitles = int(number);
        } else if (arg == QLatin1String("--keep-location")) {
            options.keepLocation = true;
        } else if (arg == QLatin1String("--quality")) {
            if (!readNumber(args, i, &number) || number > 100)
                return usage("--quality needs a number from 0 to 100");
            options.quality = int(number);
        } else if (arg == QLatin1String("--target-size")) {
            bool ok = false;
            const double mb = i + 1 < args.size() ? args.at(++i).toDouble(&ok) : -1;
            if (!ok || mb < 0.1 || mb > 100000)
                return usage("--target-size needs megabytes, 0.1 or more");
            // Kilobytes of 1000 bytes: 0.1 MB gives 100 and 1.5 MB gives 1500. The 100000 MB
            // ceiling gives 100000000, which fits in an int.
            options.targetKB = int(std::lround(mb * 1000));
        } else if (arg == QLatin1String("--speed")) {
            if (!readNumber(args, i, &number) || number < 1 || number > 5)
                return usage("--speed needs a number from 1 to 5");
            options.speed = int(number);
        } else if (arg == QLatin1String("--verbose")) {
            g_verbose = true;
        } else if (arg == QLatin1String("--print0")) {
            options.nulSeparated = true;
        } else if (arg == QLatin1String("--progress") || arg.startsWith(QLatin1String("--progress="))) {
            // Both "--progress json" and "--progress=json" are accepted. section('=', 1) takes the
            // text after the first '=', so "--progress=json" gives "json". A bare --progress at
            // the end of the line has no '=', gives an empty mode and is refused.
            const QString mode = arg == QLatin1String("--progress") && i + 1 < args.size() ? args.at(++i)
                                                                                             : arg.section(QLatin1Char('='), 1);
            if (mode != QLatin1String("json"))
                return usage("--progress takes json");
            options.jsonProgress = true;
        } else if (arg == QLatin1String("--")) {
            // Every argument after "--" is an input, taken from rawArgs, and each one takes any
            // pending section.
            for (const QByteArray& input : rawArgs.mid(i + 1))
                addInput(input);
            break;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return usage(qPrintable(QStringLiteral("unknown option %1").arg(arg)));
        } else {
            // Any word not starting with "--" is an input, even a lone "-"; its raw bytes at the
            // same index are kept.
            addInput(rawArgs.at(i));
        }
    }
    // These checks run after the loop, so options and inputs may come in any order.
    if (options.profileId.isEmpty())
        return usage("--profile is required to convert");
    // Each of the two chooses a rate mode, so giving both would ask for two modes at once.
    if (options.quality >= 0 && options.targetKB >= 0)
        return usage("--quality and --target-size are two rate modes: give one");
    if (options.inputs.isEmpty())
        return usage("no input files");
    // Without --merge, only the last --start and --end count, and they apply to every input. The
    // section may not be empty: "--start 5000 --end 5000" fails. Either end may be left unset.
    if (!options.merge) {
        if (options.msStart >= 0 && options.msEnd >= 0 && options.msEnd <= options.msStart)
            return usage("--end must be after --start");
        return ConvertCommand::convert(options);
    }
    // With --merge, a --start or --end after the last input belongs to no input, so it is refused
    // rather than dropped.
    if (pending.msStart >= 0 || pending.msEnd >= 0)
        return usage("with --merge, --start and --end go before the input they cut");
    // Each input's own section gets the same order check as a plain conversion.
    for (const ConvertCommand::InputSection& section : options.sections) {
        if (section.msStart >= 0 && section.msEnd >= 0 && section.msEnd <= section.msStart)
            return usage("--end must be after --start");
    }
    // JSON progress is only for one output per input, so it cannot combine with --merge.
    if (options.jsonProgress)
        return usage("--progress=json is for converting inputs each into its own file, not --merge");
    return ConvertCommand::merge(options);
}
