#include "vision/facesearch.h"

#include <QDebug>
#include <QFileInfo>

#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>
#include <opencv2/photo.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace {

// Faces are looked for in a picture no larger than this on its longer side.
constexpr int SearchSide = 640;
// The parts are looked for in the face scaled to this width: the eye and
// mouth cascades work best on features a few dozen pixels wide.
constexpr int PartSearchWidth = 300;
// A face narrower than this share of the largest is someone in the
// background or a face on a poster: too small to play once the group is
// fitted to the canvas.
constexpr double SmallestFaceShare = 1.0 / 3;
// How far around a hole the filling looks for the colours it spreads in.
constexpr double FillRadius = 5;

QRect toQRect(const cv::Rect &r)
{
    return QRect(r.x, r.y, r.width, r.height);
}

// A grey copy of the picture, scaled so that its longer side is at most
// `side`; *scale says how many picture pixels one of its pixels spans.
// Every side stays a pixel at least: a strip one pixel wide would
// otherwise scale to nothing, which the detector refuses.
cv::Mat greyForSearch(const QImage &picture, int side, double *scale)
{
    auto shrunk = [](QSize size, double f) {
        return QSize(std::max(1, qRound(size.width() * f)), std::max(1, qRound(size.height() * f)));
    };
    QImage source = picture;
    const int longer = std::max(picture.width(), picture.height());
    // A cheap first step for a camera's photo: the area filter below then
    // has a quarter of the pixels or fewer to average.
    if (longer > 2 * side)
        source = picture.scaled(shrunk(picture.size(), 2.0 * side / longer), Qt::IgnoreAspectRatio,
                                Qt::FastTransformation);
    const QImage grey = source.convertToFormat(QImage::Format_Grayscale8);
    const cv::Mat wrapped(grey.height(), grey.width(), CV_8UC1, const_cast<uchar *>(grey.constBits()),
                          static_cast<size_t>(grey.bytesPerLine()));
    cv::Mat out;
    const int greyLonger = std::max(grey.width(), grey.height());
    if (greyLonger > side) {
        const QSize to = shrunk(grey.size(), double(side) / greyLonger);
        cv::resize(wrapped, out, cv::Size(to.width(), to.height()), 0, 0, cv::INTER_AREA);
    } else {
        out = wrapped.clone();
    }
    *scale = double(longer) / std::max(out.cols, out.rows);
    cv::equalizeHist(out, out);
    return out;
}

QRect scaled(const QRect &r, double f, QPoint offset = QPoint())
{
    return QRect(offset.x() + qRound(r.x() * f), offset.y() + qRound(r.y() * f), qRound(r.width() * f),
                 qRound(r.height() * f));
}

QRect centredBox(QPointF centre, double w, double h)
{
    return QRect(qRound(centre.x() - w / 2), qRound(centre.y() - h / 2), qMax(3, qRound(w)), qMax(3, qRound(h)));
}

bool stopped(const std::atomic_bool *stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

// The cascades one search works with. A classifier is not safe to use from
// two threads at once, and a search must not wait for a stale one still
// running: each search running at the same time has a set of its own.
struct Cascades
{
    cv::CascadeClassifier face;
    cv::CascadeClassifier eye;
    cv::CascadeClassifier mouth;
};

// Nothing, with the reason in *why, when the face or the eye cascade
// cannot be read.
std::unique_ptr<Cascades> readCascades(const QString &folder, QString *why)
{
    auto load = [&](cv::CascadeClassifier &cascade, const char *name) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        if (!QFileInfo(path).isFile()) {
            *why = path + QStringLiteral(" is missing");
            return false;
        }
        try {
            if (cascade.load(path.toStdString()) && !cascade.empty())
                return true;
        } catch (const cv::Exception &) {
        }
        *why = path + QStringLiteral(" is not a cascade that can be read");
        return false;
    };
    auto read = std::make_unique<Cascades>();
    if (!load(read->face, "haarcascade_frontalface_default.xml") || !load(read->eye, "haarcascade_eye.xml"))
        return nullptr;
    // Without the smile cascade the mouth is placed from the face.
    load(read->mouth, "haarcascade_smile.xml");
    return read;
}

}

// The Haar cascades of the system's computer vision data, and the search
// for a face and its parts with them.
class CascadeFaceSearch final : public FaceSearch
{
public:
    explicit CascadeFaceSearch(const QString &folder);
    bool available() const override { return m_ready; }
    std::optional<QRect> findFace(const QImage &picture, const std::atomic_bool *stop) const override;
    std::vector<QRect> findFaces(const QImage &picture, const std::atomic_bool *stop) const override;
    PartProposals findParts(const QImage &picture, const std::optional<QRect> &knownFace,
                            const std::atomic_bool *stop) const override;
    QImage fillHoles(const QImage &picture, const std::vector<QRect> &holes) const override;

private:
    // A set of cascades for one search, idle or read anew; given back when
    // the search ends.
    class Lease
    {
    public:
        explicit Lease(const CascadeFaceSearch &search);
        ~Lease();
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;
        Cascades &operator*() const { return *m_cascades; }
        Cascades *operator->() const { return m_cascades.get(); }
        explicit operator bool() const { return bool(m_cascades); }

    private:
        const CascadeFaceSearch &m_search;
        std::unique_ptr<Cascades> m_cascades;
    };

    // Faces no smaller than the shorter side over `fraction`, the best
    // first: faces showing both eyes before those showing one, then the
    // larger before the smaller.
    std::vector<QRect> searchFaces(Cascades &cascades, const QImage &picture, int fraction,
                                   const std::atomic_bool *stop) const;
    // The faces of a picture as the editor is given it: a small picture is
    // searched at twice its size, for a face that fills a good part of it.
    std::vector<QRect> searchPicture(Cascades &cascades, const QImage &picture, const std::atomic_bool *stop) const;
    PartProposals searchParts(const QImage &picture, const std::optional<QRect> &knownFace,
                              const std::atomic_bool *stop) const;

    const QString m_folder;
    bool m_ready = false;
    mutable std::mutex m_idleLock;
    mutable std::vector<std::unique_ptr<Cascades>> m_idle;
};

CascadeFaceSearch::Lease::Lease(const CascadeFaceSearch &search) : m_search(search)
{
    {
        std::lock_guard lock(search.m_idleLock);
        if (!search.m_idle.empty()) {
            m_cascades = std::move(search.m_idle.back());
            search.m_idle.pop_back();
            return;
        }
    }
    // Another search has the cascades read so far: read a set for this one.
    QString why;
    m_cascades = readCascades(search.m_folder, &why);
    if (!m_cascades)
        qWarning().noquote() << QStringLiteral("voduz: the face finder stopped working: %1").arg(why);
}

CascadeFaceSearch::Lease::~Lease()
{
    if (!m_cascades)
        return;
    std::lock_guard lock(m_search.m_idleLock);
    m_search.m_idle.push_back(std::move(m_cascades));
}

CascadeFaceSearch::CascadeFaceSearch(const QString &folder) : m_folder(folder)
{
    QString why;
    std::unique_ptr<Cascades> first = readCascades(folder, &why);
    m_ready = bool(first);
    if (m_ready)
        m_idle.push_back(std::move(first));
    else
        qWarning().noquote() << QStringLiteral("voduz: the face finder is unavailable: %1").arg(why);
}

std::optional<QRect> CascadeFaceSearch::findFace(const QImage &picture, const std::atomic_bool *stop) const
{
    if (!m_ready || picture.isNull())
        return std::nullopt;
    // Nothing the detector throws leaves the module: a picture it cannot
    // search has no face.
    try {
        const Lease cascades(*this);
        if (!cascades)
            return std::nullopt;
        // In a photo the face may be a small part of the scene.
        const std::vector<QRect> faces = searchFaces(*cascades, picture, 8, stop);
        return faces.empty() ? std::nullopt : std::optional<QRect>(faces.front());
    } catch (const std::exception &e) {
        qWarning("voduz: the face search failed: %s", e.what());
        return std::nullopt;
    }
}

std::vector<QRect> CascadeFaceSearch::findFaces(const QImage &picture, const std::atomic_bool *stop) const
{
    if (!m_ready || picture.isNull())
        return {};
    try {
        const Lease cascades(*this);
        return cascades ? searchPicture(*cascades, picture, stop) : std::vector<QRect>();
    } catch (const std::exception &e) {
        qWarning("voduz: the face search failed: %s", e.what());
        return {};
    }
}

std::vector<QRect> CascadeFaceSearch::searchPicture(Cascades &cascades, const QImage &picture,
                                                    const std::atomic_bool *stop) const
{
    if (std::max(picture.width(), picture.height()) >= SearchSide / 2)
        return searchFaces(cascades, picture, 8, stop);
    // A face made to be played fills a good part of its picture, and at
    // twice the size a face that fills a 250-pixel canvas is well within the
    // face cascade's reach.
    const QImage search = picture.scaled(picture.size() * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    std::vector<QRect> faces = searchFaces(cascades, search, 6, stop);
    for (QRect &f : faces)
        f = scaled(f, double(picture.width()) / search.width()) & picture.rect();
    return faces;
}

std::vector<QRect> CascadeFaceSearch::searchFaces(Cascades &cascades, const QImage &picture, int fraction,
                                                  const std::atomic_bool *stop) const
{
    double scale = 1;
    const cv::Mat grey = greyForSearch(picture, SearchSide, &scale);
    const int minSide = std::max(24, std::min(grey.cols, grey.rows) / fraction);
    std::vector<cv::Rect> faces;
    if (stopped(stop))
        return {};
    cascades.face.detectMultiScale(grey, faces, 1.15, 5, 0, cv::Size(minSide, minSide));
    struct Seen
    {
        cv::Rect box;
        // How many eyes the face shows in its upper half, up to two.
        int eyes;
    };
    std::vector<Seen> seen;
    for (const cv::Rect &f : faces) {
        if (stopped(stop))
            return {};
        std::vector<cv::Rect> eyes;
        const cv::Rect upper(f.x, f.y + f.height / 8, f.width, f.height / 2);
        cascades.eye.detectMultiScale(grey(upper), eyes, 1.1, 3, 0, cv::Size(f.width / 8, f.width / 8),
                                      cv::Size(f.width / 2, f.width / 2));
        seen.push_back({ f, std::min<int>(2, int(eyes.size())) });
    }
    // A patch of a jacket or of the wall can pass for a face, and a large
    // one can outsize the real face: once any face shows an eye, those that
    // show none are no faces.
    const bool eyesShown = std::any_of(seen.begin(), seen.end(), [](const Seen &s) { return s.eyes > 0; });
    std::erase_if(seen, [&](const Seen &s) { return eyesShown && s.eyes == 0; });
    int widest = 0;
    for (const Seen &s : seen)
        widest = std::max(widest, s.box.width);
    std::erase_if(seen, [&](const Seen &s) { return s.box.width < SmallestFaceShare * widest; });
    std::stable_sort(seen.begin(), seen.end(), [](const Seen &a, const Seen &b) {
        return a.eyes != b.eyes ? a.eyes > b.eyes : a.box.area() > b.box.area();
    });
    std::vector<QRect> out;
    for (const Seen &s : seen)
        out.push_back(scaled(toQRect(s.box), scale) & picture.rect());
    return out;
}

PartProposals CascadeFaceSearch::findParts(const QImage &picture, const std::optional<QRect> &knownFace,
                                           const std::atomic_bool *stop) const
{
    if (!m_ready || picture.isNull())
        return PartProposals();
    try {
        return searchParts(picture, knownFace, stop);
    } catch (const std::exception &e) {
        qWarning("voduz: the search for the face's parts failed: %s", e.what());
        return PartProposals();
    }
}

PartProposals CascadeFaceSearch::searchParts(const QImage &picture, const std::optional<QRect> &knownFace,
                                             const std::atomic_bool *stop) const
{
    PartProposals out;
    const Lease cascades(*this);
    if (!cascades || stopped(stop))
        return out;
    QRect face;
    if (knownFace) {
        face = *knownFace & picture.rect();
    } else {
        const std::vector<QRect> found = searchPicture(*cascades, picture, stop);
        if (found.empty() || stopped(stop))
            return out;
        face = found.front();
    }
    if (face.width() < 8 || face.height() < 8)
        return out;
    out.face = face;

    // The face alone, grey, at a width the part cascades like.
    const double up = double(PartSearchWidth) / face.width();
    const QImage faceGrey = picture.copy(face)
                                .scaled(PartSearchWidth, qRound(face.height() * up), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_Grayscale8);
    cv::Mat grey(faceGrey.height(), faceGrey.width(), CV_8UC1, const_cast<uchar *>(faceGrey.constBits()),
                 static_cast<size_t>(faceGrey.bytesPerLine()));
    grey = grey.clone();
    cv::equalizeHist(grey, grey);
    const int W = grey.cols;
    const int H = grey.rows;

    std::vector<cv::Rect> eyes;
    std::vector<cv::Rect> mouths;
    const cv::Rect upper(0, H * 15 / 100, W, H * 40 / 100);
    cascades->eye.detectMultiScale(grey(upper), eyes, 1.1, 4, 0, cv::Size(W / 10, W / 10),
                                   cv::Size(W * 2 / 5, W * 2 / 5));
    for (cv::Rect &e : eyes)
        e.y += upper.y;
    if (stopped(stop))
        return PartProposals();
    if (!cascades->mouth.empty()) {
        const cv::Rect lower(W / 6, H * 60 / 100, W * 2 / 3, H - H * 60 / 100);
        cascades->mouth.detectMultiScale(grey(lower), mouths, 1.2, 15, 0, cv::Size(W / 6, W / 12),
                                         cv::Size(W * 2 / 3, H / 3));
        for (cv::Rect &r : mouths) {
            r.x += lower.x;
            r.y += lower.y;
        }
    }
    if (stopped(stop))
        return PartProposals();

    // Face-relative positions (fractions of the face box) of what a
    // detector missed, from the proportions of a face seen from the front.
    const double fw = face.width();
    const double fh = face.height();
    auto inFace = [&](double fx, double fy) { return QPointF(face.x() + fx * fw, face.y() + fy * fh); };
    auto fromSearch = [&](const cv::Rect &r) { return scaled(toQRect(r), 1.0 / up, face.topLeft()); };

    // The best eye on each side of the face's middle: the largest there.
    std::optional<QRect> eyeOnLeft;
    std::optional<QRect> eyeOnRight;
    for (const cv::Rect &e : eyes) {
        const QRect r = fromSearch(e);
        std::optional<QRect> &side = r.center().x() < face.center().x() ? eyeOnLeft : eyeOnRight;
        if (!side || r.width() * r.height() > side->width() * side->height())
            side = r;
    }
    const double eyeW = 0.24 * fw;
    const double eyeH = 0.16 * fh;
    QRect rightEye = eyeOnLeft.value_or(centredBox(inFace(0.31, 0.39), eyeW, eyeH));
    QRect leftEye = eyeOnRight.value_or(centredBox(inFace(0.69, 0.39), eyeW, eyeH));

    // The mouth: the smile nearest the face's middle line.
    std::optional<QRect> mouth;
    for (const cv::Rect &m0 : mouths) {
        const QRect r = fromSearch(m0);
        if (!mouth || std::abs(r.center().x() - face.center().x()) < std::abs(mouth->center().x() - face.center().x()))
            mouth = r;
    }
    QRect mouthBox = mouth.value_or(centredBox(inFace(0.5, 0.80), 0.40 * fw, 0.16 * fh));

    // Eyes side by side never share a column.
    if (rightEye.right() >= leftEye.left()) {
        const int middle = (rightEye.center().x() + leftEye.center().x()) / 2;
        rightEye.setRight(middle - 1);
        leftEye.setLeft(middle + 1);
    }
    const int eyesBottom = std::max(rightEye.bottom(), leftEye.bottom());
    // A mouth found up among the eyes is no mouth.
    if (mouthBox.top() <= eyesBottom + 4)
        mouthBox = centredBox(inFace(0.5, 0.80), 0.40 * fw, 0.16 * fh);
    if (mouthBox.top() <= eyesBottom + 4)
        mouthBox.moveTop(eyesBottom + 5);

    // The nose between the eyes and the mouth, on the line between them.
    const double eyeLine = (rightEye.center().y() + leftEye.center().y()) / 2.0;
    const double noseX = ((rightEye.center().x() + leftEye.center().x()) / 2.0 + mouthBox.center().x()) / 2.0;
    const double noseY = eyeLine + 0.6 * (mouthBox.center().y() - eyeLine);
    QRect nose = centredBox(QPointF(noseX, noseY), 0.26 * fw, 0.24 * fh);
    nose.setTop(std::max(nose.top(), eyesBottom + 1));
    nose.setBottom(std::min(nose.bottom(), mouthBox.top() - 1));

    out.parts = { rightEye & picture.rect(), leftEye & picture.rect(), nose & picture.rect(),
                  mouthBox & picture.rect() };
    // A dropped part is centred on the pointer: only a part of even width
    // and height can be put back exactly where it was cut, for a 100.
    for (QRect &r : out.parts) {
        r.setWidth(r.width() & ~1);
        r.setHeight(r.height() & ~1);
    }
    return out;
}

QImage CascadeFaceSearch::fillHoles(const QImage &picture, const std::vector<QRect> &holes) const
{
    if (picture.isNull())
        return QImage();
    try {
        QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        const cv::Mat source(rgb.height(), rgb.width(), CV_8UC3, rgb.bits(), static_cast<size_t>(rgb.bytesPerLine()));
        cv::Mat mask = cv::Mat::zeros(rgb.height(), rgb.width(), CV_8UC1);
        QRect reach;
        for (const QRect &hole : holes) {
            const QRect r = hole & rgb.rect();
            if (r.isEmpty())
                continue;
            mask(cv::Rect(r.x(), r.y(), r.width(), r.height())).setTo(255);
            reach |= r;
        }
        if (reach.isEmpty())
            return picture.convertToFormat(QImage::Format_RGB32);
        // Only the holes and the skin just around them take part: the rest
        // of the picture is left as it is, and a 250-pixel face is filled in
        // a few milliseconds.
        const int margin = int(std::ceil(FillRadius)) + 4;
        const QRect area = reach.adjusted(-margin, -margin, margin, margin) & rgb.rect();
        const cv::Rect roi(area.x(), area.y(), area.width(), area.height());
        cv::Mat filled;
        cv::inpaint(source(roi), mask(roi), filled, FillRadius, cv::INPAINT_TELEA);
        // The fill spreads each edge pixel along its own line and leaves
        // streaks: softened, the hole reads as skin. A blur mixes only
        // colours already there, so it stays within the skin's own.
        cv::Mat soft;
        cv::GaussianBlur(filled, soft, cv::Size(0, 0), 2.0);
        soft.copyTo(filled, mask(roi));
        filled.copyTo(source(roi));
        return rgb.convertToFormat(QImage::Format_RGB32);
    } catch (const std::exception &e) {
        qWarning("voduz: the holes could not be filled: %s", e.what());
        return QImage();
    }
}

extern "C" Q_DECL_EXPORT FaceSearch *voduz_make_face_search(const QString &folder)
{
    return new CascadeFaceSearch(folder);
}

static_assert(std::is_same_v<decltype(&voduz_make_face_search), MakeFaceSearch>);
