#pragma once

#include "editor/editorcontrols.h"
#include "state/partrecords.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QRgb>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <optional>

#include "vision/facefinder.h"

class QThreadPool;
struct Platform;
class Session;
struct CatalogueResult;
class ProposalFrames;

// The face editor: turns a picture of at most 250 × 250 pixels into a face
// of this run and a catalogue record, on the main window's editor controls
// (the canvas PicFace, the part boxes PicParts, the part buttons Command1,
// the load / OK / cancel buttons Command2 and the name box Text1).
// Its part records live in the session, so they outlast the editor. The
// window's screen follows opened() and closed(), and the editor reads from
// the session's `Screens` whether it is open.
class FaceEditor : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxPictureSide = 250;
    static constexpr int DesignCanvasSide = 249;

    FaceEditor(const EditorControls &controls, Platform &platform, Session &session, QObject *parent = nullptr);
    ~FaceEditor() override;

    // The editor's screen is showing.
    bool isOpen() const;

    // Handlers, public so that the window and tests can drive them.
    void MnuSakusei_Click();
    void Command1_Click(int index);
    void Command2_Click(int index);
    void Text1_Change();
    void PicFace_MouseDown(Qt::MouseButton button, double x, double y);
    void PicFace_MouseMove(Qt::MouseButtons buttons, double x, double y);
    void PicFace_MouseUp(Qt::MouseButton button, double x, double y);
    void cmdOmakase_Click();

    // Where the face and part cascades are read from (the system's folder
    // unless told otherwise): without them there is no おまかせ.
    void setCascadeFolder(const QString &folder);
    // Faces are looked for with `finder` instead.
    void setFinder(std::unique_ptr<FaceFinder> finder);
    // A picture is being fitted or searched for a face on a worker thread.
    bool searching() const { return m_searching; }
    // What the last search proposed for the canvas picture.
    const PartProposals &proposals() const { return m_proposals; }

signals:
    // The editor took over the window from the selection screen.
    void opened();
    // A face was registered: the created face's slot is filled (its preview
    // may have changed) and the catalogue has one more record.
    void faceCreated();
    // The selection screen is back, after cancel or a registration.
    void closed();
    // A search for the face and its parts ended (found or not) and its
    // outcome is on the canvas.
    void searchFinished();

private:
    // The part buttons: the part being cut red, the others green.
    static inline const QColor PartCurrent { 255, 0, 0 };
    static inline const QColor PartIdle { 0, 255, 0 };

    void openEditor();
    void loadPicture();
    void registerFace();
    void cancelEditor();
    void showFailure();

    // What a worker thread hands back: the canvas picture (fitted when the
    // photo was large) and the parts found on it; for a fitted photo, the
    // key named by the very bytes the canvas was decoded from.
    struct SearchOutcome
    {
        QImage canvas;
        PartProposals proposals;
        QString key;
        // The finder could not be made to work (its cause is on standard
        // error): nothing was looked for.
        bool finderUnavailable = false;
    };
    struct LazyFinder;
    // Looks for the face on a worker. With a non-null `picture`, that is
    // the canvas; otherwise the photo at `photoPath` is read there, named and
    // fitted, and `previousSource` is the source the editor goes back to
    // when that photo's face is registered already.
    void startSearch(const QImage &picture, const QString &photoPath = QString(),
                     const QString &previousSource = QString());
    // The worker's part; never throws.
    static SearchOutcome runSearch(LazyFinder &finder, const QImage &given, const QString &photoPath, bool findParts,
                                   const std::atomic_bool &stop);
    void searchDone(int search, const QString &previousSource, const SearchOutcome &outcome);
    // Ends a search in flight: it is told to stop, and its outcome, when it
    // comes, is dropped.
    void dropSearch();
    void forgetProposals();
    bool partsCanBeFound() const;
    // The canvas's colour at a pointer position as shown, from the nearest
    // pixel of the picture when the position lies off it.
    QRgb colourAt(double x, double y) const;
    // What a cut may take: the picture, or nothing on an empty canvas.
    QSize pictureSize() const;
    // Part j's patch, grown by `grow` pixels on every side (−1: inside the
    // cut rectangle, +1: one pixel outside it).
    QRect drawPatch(int part, int grow);
    void showMessage(const QString &text);
    // Label1 says it, and the editor remembers what it said last.
    void say(const QString &text);
    void colourPartButtons(int current);
    void showSelectionControls();
    bool allPartsCut() const;
    // OK goes with the parts and the name: enabled exactly when all four
    // parts are cut and the name box holds a name.
    void updateOkButton();
    // A blank name is refused before anything is written; true when it was.
    bool refuseBlankName();

    // The face created earlier in the run lives only on the canvas and the
    // part boxes, which the editor takes over: what they held when the
    // editor opened, so that a cancel gives that face back as it was.
    struct BoxContent
    {
        QSize size;
        QImage picture;
        QImage drawing;
    };
    struct CreatedFace
    {
        BoxContent face;
        std::array<BoxContent, 4> parts;
        PartRecords records;
    };
    static BoxContent keep(const PictureBox *box);
    static void restore(PictureBox *box, const BoxContent &content);

    EditorControls c;
    Platform &m_platform;
    Session &m_session;
    // A press that starts a cut has been followed by a drag step: a click
    // without a drag cuts nothing.
    bool m_dragged = false;
    QString m_said;
    std::optional<CreatedFace> m_createdFace;

    // The cascades, read on a worker the first time a search needs them:
    // the window's start-up never waits for them.
    QString m_cascadeFolder;
    std::shared_ptr<LazyFinder> m_finder;
    // The finder turned out broken: said once, and nothing more is looked
    // for with it.
    bool m_finderUnavailable = false;
    bool m_unavailableSaid = false;
    // The searches' own threads: a search given up on may still be ending
    // its stage while the next one starts.
    QThreadPool *m_searches = nullptr;
    int m_search = 0;
    // Set to tell the search in flight that its outcome is not wanted.
    std::shared_ptr<std::atomic_bool> m_stop;
    bool m_searching = false;
    // The canvas waits for a photo being fitted: the parts cannot be cut.
    bool m_fitting = false;
    PartProposals m_proposals;
    ProposalFrames *m_frames = nullptr;
    // The fitted picture of the photo on the canvas, as BMP bytes, and the
    // file the record names for it; empty for a picture loaded as it is.
    QByteArray m_fittedBytes;
    QString m_fittedPath;
};
