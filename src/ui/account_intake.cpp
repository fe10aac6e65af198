/*
 * Takes account data from pasted text, image files, clipboard contents and screen captures. It
 * turns that data into one offered account, a migration review, or a choice among several codes.
 * Image decoding runs on another thread through _decodeAway, and every source ends in _take, which
 * classifies each text and groups migration parts by batch id. _busy keeps a new read from
 * starting while one is running. _imageFile remembers the file an offer came from, so QML can
 * later delete or keep it, and every failure clears it.
 */
#include "ui/account_intake.h"

#include "domain/otp_link_error.h"
#include "services/image_file.h"
#include "services/image_file_error.h"
#include "services/qr_code_reader.h"
#include "state/app_scope.h"
#include "ui/application.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWindow>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Long enough for the window manager to take the window off the screens before they are grabbed.
constexpr int hideDelayMs = 400;

// These keys are what QML receives with accountFound: the algorithm goes as its name, and digits
// and period as numbers.
QVariantMap describe(const OtpAccount& account) {
    return {
        {QStringLiteral("name"), account.name},
        {QStringLiteral("issuer"), account.issuer},
        {QStringLiteral("secret"), account.secret},
        {QStringLiteral("algorithm"), OtpParameters::algorithmName(account.parameters.algorithm)},
        {QStringLiteral("digits"), account.parameters.digits},
        {QStringLiteral("period"), account.parameters.period}};
}
} // namespace

// _capture is parented to this object, and its two signals carry the screen-scan path on from
// scanScreen.
AccountIntake::AccountIntake(AppScope& scope, QObject* parent)
    : QObject(parent)
    , _review(std::make_unique<MigrationReview>(scope.authCodesControllerProvider(), scope.clock()))
    , _capture(this) {
    connect(&_capture, &ScreenCapture::captured, this, &AccountIntake::_onCaptured);
    connect(&_capture, &ScreenCapture::failed, this, &AccountIntake::_onCaptureFailed);
}

AccountIntake::~AccountIntake() = default;

AccountIntake* AccountIntake::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).accountIntake();
}

MigrationReview* AccountIntake::review() const {
    return _review.get();
}

QStringList AccountIntake::imageNameFilters() {
    QStringList patterns;
    for (const QString& suffix : ImageFile::readableSuffixes())
        patterns.append(QStringLiteral("*.") + suffix);
    // Builds a single filter entry; for example, suffixes png and jpg give "Images (*.png *.jpg)".
    return {tr("Images (%1)").arg(patterns.join(QLatin1Char(' ')))};
}

void AccountIntake::readText(const QString& text) {
    if (_busy)
        return;
    // A text may hold more than the link, or several links.
    static const QRegularExpression link(QStringLiteral(R"(otpauth(-migration)?://\S+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Every match is kept in text order; \S+ ends each link at the first whitespace.
    QStringList links;
    for (const QRegularExpressionMatch& match : link.globalMatch(text))
        links.append(match.captured());
    if (links.isEmpty()) {
        _fail(tr("No otpauth:// or otpauth-migration:// link found"));
        return;
    }
    _take(links, {});
}

void AccountIntake::readImageFile(const QUrl& file) {
    if (_busy)
        return;
    // A non-local URL is passed on as its string, but the source remembered for deletion is always
    // a file URL made from that path.
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    _decodeAway(
        [path] {
            try {
                // ImageFileError becomes the failure message; other exceptions are not caught
                // here.
                return Decoded{.texts = QrCodeReader::decodeFile(path)};
            } catch (const ImageFileError& error) {
                return Decoded{.error = error.message()};
            }
        },
        QUrl::fromLocalFile(path));
}

void AccountIntake::readImage(const QImage& image) {
    if (_busy)
        return;
    // No source file is given, so a decoded image leaves nothing to delete.
    _decodeAway([image] { return Decoded{.texts = QrCodeReader::decode(image)}; }, {});
}

void AccountIntake::readClipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // An image wins when the clipboard holds both an image and text.
    if (data && data->hasImage()) {
        readImage(qvariant_cast<QImage>(data->imageData()));
        return;
    }
    if (data && data->hasText()) {
        readText(data->text());
        return;
    }
    _fail(tr("The clipboard holds no QR code image or account link"));
}

void AccountIntake::scanScreen(QWindow* window) {
    if (_busy || _capture.isCapturing())
        return;
    // Busy is set before hiding, so no other read starts during the delay. The capture either
    // fails and clears busy at once, or leads to decoding, whose queued answer clears it.
    _setBusy(true);
    _hiddenWindow = window;
    if (window)
        window->hide();
    // Without a window there is nothing to wait for, so the capture starts with no delay.
    if (!_capture.capture(window ? hideDelayMs : 0))
        _onCaptureFailed(tr("A capture is already under way."));
}

void AccountIntake::_onCaptured(const QList<QImage>& images) {
    // The window is back before decoding starts, so the busy state is shown in it.
    _showWindowAgain();
    _decodeAway(
        [images] {
            Decoded decoded;
            for (const QImage& image : images)
                decoded.texts += QrCodeReader::decode(image);
            return decoded;
        },
        {});
}

void AccountIntake::_onCaptureFailed(const QString& message) {
    _showWindowAgain();
    _setBusy(false);
    // Source none means no way of capturing exists here, so the message gets a prefix saying so.
    _fail(_capture.source() == ScreenCapture::Source::none
              ? tr("Screen capture is not available here: ") + message
              : message);
}

void AccountIntake::_showWindowAgain() {
    if (!_hiddenWindow)
        return;
    _hiddenWindow->show();
    _hiddenWindow->raise();
    _hiddenWindow->requestActivate();
    // Cleared so that a later capture result does not raise the window again.
    _hiddenWindow.clear();
}

void AccountIntake::_decodeAway(std::function<Decoded()> work, const QUrl& source) {
    // Busy first, so the indicator is drawn while the other thread works.
    _setBusy(true);
    // With a context object, the continuation runs in this object's thread and is skipped if the
    // object has been destroyed.
    QtConcurrent::run(std::move(work)).then(this, [this, source](const Decoded& decoded) {
        // Work that finished before this was attached would run it within this call; the answer
        // always comes in a later turn, after the caller has seen the busy state.
        QMetaObject::invokeMethod(
            this,
            [this, source, decoded] {
                _setBusy(false);
                // An error from the worker takes precedence over any texts it found.
                if (!decoded.error.isEmpty()) {
                    _fail(decoded.error);
                    return;
                }
                _take(decoded.texts, source);
            },
            Qt::QueuedConnection);
    });
}

void AccountIntake::_take(const QStringList& texts, const QUrl& source) {
    // Also reached when decoding found no codes at all.
    if (texts.isEmpty()) {
        _fail(tr("No QR code found"));
        return;
    }
    QList<Candidate> candidates;
    QString problem;
    // Texts are classified in order, and the first refusal's message is kept in case nothing
    // usable turns up.
    for (const QString& text : texts) {
        const ScannedCode code = ScannedCode::classify(text);
        switch (code.kind) {
        case ScannedCode::Kind::refused:
            if (problem.isEmpty())
                problem = code.problem;
            break;
        case ScannedCode::Kind::account:
            candidates.append({.code = code});
            break;
        case ScannedCode::Kind::migration: {
            // The parts of one export are offered together.
            const auto sameExport = std::ranges::find_if(candidates, [&](const Candidate& known) {
                return !known.parts.isEmpty() &&
                       known.parts.constFirst().batchId == code.migration.batchId;
            });
            if (sameExport != candidates.end()) {
                sameExport->parts.append(code.migration);
                // The merged candidate also collects the entries, so its code carries every entry
                // of the export.
                sameExport->code.migration.entries += code.migration.entries;
            } else {
                candidates.append({.code = code, .parts = {code.migration}});
            }
            break;
        }
        }
    }
    // Every text was refused, so problem holds the first refusal's message.
    if (candidates.isEmpty()) {
        _fail(problem);
        return;
    }
    // A single candidate is offered at once with its image file remembered; several candidates
    // wait for choose().
    if (candidates.size() == 1) {
        _setImageFile(source);
        _offer(candidates.constFirst());
        return;
    }
    // Kept until choose(); the labels follow the same order as the indices choose() accepts.
    _choices = candidates;
    _choicesSource = source;
    QStringList labels;
    for (const Candidate& candidate : std::as_const(candidates))
        labels.append(candidate.code.label());
    emit choiceRequested(labels);
}

void AccountIntake::choose(int index) {
    // An index out of range is ignored, as is any index once a choice has emptied the list.
    if (index < 0 || index >= _choices.size())
        return;
    const Candidate chosen = _choices.at(index);
    _choices.clear();
    _setImageFile(_choicesSource);
    _offer(chosen);
}

void AccountIntake::_offer(const Candidate& candidate) {
    if (candidate.code.kind == ScannedCode::Kind::account) {
        emit accountFound(describe(candidate.code.account));
        return;
    }
    try {
        // Migration candidates go to the review; an OtpLinkError while adding their parts ends the
        // offer with its message.
        _review->addParts(candidate.parts);
    } catch (const OtpLinkError& error) {
        _fail(error.message());
        return;
    }
    emit reviewRequested();
}

QString AccountIntake::deleteImageFile() {
    // Empty when no file is remembered or the remembered URL is not local.
    const QString path = _imageFile.toLocalFile();
    if (path.isEmpty())
        return {};
    // Qt moves the file into the working folder instead of the home wastebasket when the folder
    // that holds that one is missing, as in a fresh home.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QFile file(path);
    // Where there is no wastebasket the file is deleted outright.
    if (!file.moveToTrash() && !file.remove())
        return tr("The image could not be deleted: %1").arg(file.errorString());
    // The file is forgotten only on success, so a failed delete can be tried again.
    _setImageFile({});
    return {};
}

void AccountIntake::keepImageFile() {
    _setImageFile({});
}

void AccountIntake::_fail(const QString& message) {
    // Every failure also drops the remembered image, so an unrelated file cannot be deleted later.
    _setImageFile({});
    emit failed(message);
}

void AccountIntake::_setBusy(bool busy) {
    // Signals only on a real change, so QML bindings do not re-evaluate for repeated calls.
    if (busy == _busy)
        return;
    _busy = busy;
    emit busyChanged();
}

void AccountIntake::_setImageFile(const QUrl& file) {
    // Signals only when the remembered file actually changes.
    if (file == _imageFile)
        return;
    _imageFile = file;
    emit imageFileChanged();
}
