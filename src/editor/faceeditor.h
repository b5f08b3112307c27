#pragma once

#include "editor/editorcontrols.h"
#include "editor/facecut.h"
#include "editor/photosearch.h"
#include "state/partrecords.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "vision/facefinder.h"

struct Platform;
class Session;
class ProposalFrames;

// The face editor's screen: turns a picture of at most 250 × 250 pixels
// into a face of this run and a catalogue record, on the main window's
// editor controls (the canvas, the part boxes, the part buttons, the
// load / OK / cancel buttons and the name box). Clicks and drags become
// steps of the face being cut (FaceCut) and of the photo search
// (PhotoSearch); the screen shows what they give. Its
// part records live in the session, so they outlast the editor. The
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
    void onMakeFace();
    void onPartButtonClicked(int index);
    void onEditorButtonClicked(int index);
    void onNameEdited();
    void onCanvasMouseDown(Qt::MouseButton button, double x, double y);
    void onCanvasMouseMove(Qt::MouseButtons buttons, double x, double y);
    void onCanvasMouseUp(Qt::MouseButton button, double x, double y);
    void onAutoCutClicked();

    // Where the face and part cascades are read from (the system's folder
    // unless told otherwise): without them there is no おまかせ.
    void setCascadeFolder(const QString &folder);
    // Faces are looked for with `finder` instead.
    void setFinder(std::unique_ptr<FaceFinder> finder);
    // A picture is being fitted or searched for a face on a worker thread.
    bool searching() const { return m_photos->running(); }
    // What the last search proposed for the canvas picture: the parts of
    // the face chosen, which おまかせ cuts.
    const PartProposals &proposals() const { return m_proposals; }
    // Every face the last search found, best first, and which of them is
    // chosen: the best until the player presses inside another's frame.
    const std::vector<PartProposals> &faces() const { return m_faces; }
    int chosenFace() const { return m_chosenFace; }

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

    // The selection screen's controls, which the editor takes over while it
    // is open and gives back when it closes.
    void leaveSelectionScreen();
    void giveBackSelectionScreen();

    // The canvas and the part boxes show the face being cut.
    void showPicture(const QImage &picture);
    // A fitted photo, lying at `photo` on the canvas picture: its holes are
    // filled from the skin around them.
    void showPhoto(const QImage &picture, const QRect &photo);
    void showCanvas();
    void showPart(int part);

    // Looks for the parts of the picture on the canvas.
    void searchPicture(const QImage &picture);
    // Reads, names and fits the photo at `photoPath` on a worker;
    // `previousSource` is the source the editor goes back to when that
    // photo's face is registered already.
    void fitPhoto(const QString &photoPath, const QString &previousSource);
    void searchDone(const PhotoSearch::Outcome &outcome);
    // Ends a search in flight: its outcome, when it comes, is dropped.
    void dropSearch();
    void forgetProposals();
    // The chosen face's parts framed, with every face's frame when there
    // are several.
    void showProposals();
    // A press inside the frame of a face not chosen chooses it.
    void chooseFaceAt(double x, double y);
    void showMessage(const QString &text);
    // The status line says it, kept by the main window's view.
    void say(const QString &text);
    void colourPartButtons(int current);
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
    FaceCut m_cut;
    PhotoSearch *m_photos = nullptr;
    std::optional<CreatedFace> m_createdFace;

    // The finder's failure has been said: once, and every later picture is
    // cut by hand without a word.
    bool m_unavailableSaid = false;
    // What the search in flight goes back to (see fitPhoto).
    QString m_sourceBeforeFit;
    PartProposals m_proposals;
    std::vector<PartProposals> m_faces;
    int m_chosenFace = 0;
    ProposalFrames *m_frames = nullptr;
    // The fitted picture of the photo on the canvas, as BMP bytes, and the
    // file the record names for it; empty for a picture loaded as it is.
    QByteArray m_fittedBytes;
    QString m_fittedPath;
};
