/*
 * Carries one round from a chosen face to the sleigh's landing. start() sets the face and its
 * parts out, each drag then goes through pickUp(), moveTo() and drop(), and unveil() turns the
 * final places into an error and a score that the flight methods work from. What is allowed at a
 * given moment is asked of m_round, while m_parts holds where the parts lie. The same drags are
 * passed on to m_recording, which ignores them unless blind play has begun. State is mostly
 * changed before the signals go out, so that a listener can read the model back.
 */
#include "rules/playmodel.h"

#include "state/datafiles.h"

#include <algorithm>
#include <chrono>

PlayModel::PlayModel(QObject *parent)
    : QObject(parent)
{
    // An empty clock selects the default one, so m_clock can be called from the start; calling an
    // empty std::function would throw.
    setRecordingClock({});
}

// ---- the round ----

QPointF PlayModel::trayHome(size_t i, const std::array<int, PartCount> &order,
                            const std::array<QSizeF, PartCount> &sizes, const QSizeF &bounds)
{
    // The order is used as an index unchecked, so each entry must lie in 0 to 3.
    const size_t spot = size_t(order[i]);
    // A part on its own spot takes the fixed position as it is, without the bounds being applied.
    if (spot == i)
        return SampleFaces::HomePositions[i];
    // Centred on the middle of the spot's own part, and kept on the window.
    const QPointF centre = SampleFaces::HomePositions[spot] + QPointF(sizes[spot].width(), sizes[spot].height()) / 2;
    QPointF at = centre - QPointF(sizes[i].width(), sizes[i].height()) / 2;
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. In a window 477 wide a part 60 wide may start at 417 at most, and one wider than
    // the window starts at 0.
    at.setX(std::clamp(at.x(), 0.0, std::max(0.0, bounds.width() - sizes[i].width())));
    at.setY(std::clamp(at.y(), 0.0, std::max(0.0, bounds.height() - sizes[i].height())));
    return at;
}

void PlayModel::start(const Face &face, const std::array<QPointF, PartCount> &places)
{
    m_face = face;
    m_result.reset();
    m_over = Over::Elsewhere;
    for (size_t i = 0; i < PartCount; ++i)
        m_parts[i] = Piece { places[i], PartState::Tray, false };
    if (shuffled()) {
        for (size_t i = 0; i < PartCount; ++i)
            m_parts[i].place = trayHome(i, m_homeOrder, face.partSizes, m_bounds);
    }
    // The parts must be in place before followMode(), because a recording that begins there copies
    // their places as its start.
    m_round.startRound();
    followMode();
    for (int i = 0; i < PartCount; ++i)
        emit partChanged(i);
    emit roundChanged();
}

bool PlayModel::switchMode()
{
    if (!m_round.canSwitchMode())
        return false;
    // Round answers true only when leaving Next. The parts go home before followMode(), so the
    // blind recording starts from the tray and not from where practice left them.
    const bool partsGoHome = m_round.switchMode();
    if (partsGoHome && m_face)
        sendHome();
    followMode();
    emit roundChanged();
    return partsGoHome;
}

void PlayModel::sendHome()
{
    for (size_t i = 0; i < PartCount; ++i) {
        // Home is worked out afresh here, so places given to start() are not restored. m_face must
        // be set.
        m_parts[i].place = trayHome(i, m_homeOrder, m_face->partSizes, m_bounds);
        m_parts[i].state = PartState::Tray;
        emit partChanged(int(i));
    }
}

void PlayModel::unveilEnded()
{
    m_round.unveilEnded();
    emit roundChanged();
}

void PlayModel::again()
{
    // The face goes back to the selection screen: nothing is in play until
    // the next スタート.
    m_round.again();
    // The parts, the last result and the recording stay readable; only the face goes, and without
    // it pickUp() refuses.
    m_face.reset();
    emit roundChanged();
}

void PlayModel::reset()
{
    m_round.reset();
    m_face.reset();
    emit roundChanged();
}

void PlayModel::followMode()
{
    // Going blind again restarts the recording from time zero, and any other mode discards it.
    if (m_round.mode() == Round::Mode::Blind && m_face)
        m_recording.begin(m_clock(), places(), m_bounds);
    else
        m_recording.clear();
}

std::array<QPointF, PlayModel::PartCount> PlayModel::places() const
{
    std::array<QPointF, PartCount> out {};
    for (size_t i = 0; i < PartCount; ++i)
        out[i] = m_parts[i].place;
    return out;
}

void PlayModel::setRecordingClock(Clock clock)
{
    if (!clock) {
        clock = [] {
            return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count());
        };
    }
    m_clock = std::move(clock);
}

// ---- the parts ----

QRectF PlayModel::rectOf(int part) const
{
    const QSizeF size = m_face ? m_face->partSizes[size_t(part)] : QSizeF();
    return QRectF(place(part), size);
}

void PlayModel::setHidden(int part, bool hidden)
{
    Piece &piece = m_parts[size_t(part)];
    // moveTo() may ask for the same visibility on each pointer move; the signal goes out only when
    // it changes.
    if (piece.hidden == hidden)
        return;
    piece.hidden = hidden;
    emit partChanged(part);
}

bool PlayModel::pickUp(int part)
{
    if (!m_face || part < 0 || part >= PartCount || !m_round.canPickUp())
        return false;
    // A drag that ended outside the window put nothing down anywhere.
    for (size_t i = 0; i < PartCount; ++i) {
        Piece &piece = m_parts[i];
        // This keeps one part at most picked up. The abandoned part still lies at its old place,
        // since only drop() moves it during a drag, and the recording gets a closing drop there so
        // that its drag has an end.
        if (piece.state == PartState::PickedUp) {
            piece.state = PartState::Tray;
            m_recording.drop(m_clock(), int(i), rectOf(int(i)).center(), piece.place);
        }
    }
    m_over = Over::Elsewhere;
    m_parts[size_t(part)].state = PartState::PickedUp;
    const bool locks = m_round.pickUpLocksMode();
    // The flag is set directly because partChanged follows below anyway.
    if (m_round.hidesPickedPart())
        m_parts[size_t(part)].hidden = true;
    m_recording.pickUp(m_clock(), part, place(part), m_face->partSizes[size_t(part)]);
    emit partChanged(part);
    if (locks)
        emit roundChanged();
    return true;
}

void PlayModel::moveTo(int part, const QPointF &pointer, Over over)
{
    // A move changes only visibility and the recording. The part's stored place stays as it was
    // until the drop.
    if (!m_face || part < 0 || part >= PartCount || m_parts[size_t(part)].state != PartState::PickedUp)
        return;
    // Leaving the window's background brings the part back into sight.
    if (m_over == Over::Background && over != Over::Background)
        setHidden(part, false);
    // Over another part or elsewhere the visibility is left alone: a part coming straight from the
    // face stays hidden, one coming from the background was just shown above.
    if (m_round.mode() == Round::Mode::Blind) {
        if (over == Over::Face) {
            setHidden(part, true);
        } else if (over == Over::Background) {
            // Over the background it shows only along the window's very
            // first column and row.
            setHidden(part, !Rules::visibleOverBackground(pointer.x() * TwipsPerPixel, pointer.y() * TwipsPerPixel));
        }
    }
    // Stored last, since the test for leaving the background needs the previous value.
    m_over = over;
    const QSizeF size = m_face->partSizes[size_t(part)];
    // The recorded place is the top-left of a part centred on the pointer: at (100, 80) a part of
    // 40 by 20 is drawn from (80, 70).
    m_recording.move(m_clock(), part, pointer, pointer - QPointF(size.width(), size.height()) / 2.0);
}

void PlayModel::drop(int part, const QPointF &pointer, Over over)
{
    if (!m_face || part < 0 || part >= PartCount || m_parts[size_t(part)].state != PartState::PickedUp)
        return;
    // Forgotten here so that the next drag's first move is not taken for one leaving the
    // background.
    m_over = Over::Elsewhere;
    Piece &piece = m_parts[size_t(part)];
    const QSizeF size = m_face->partSizes[size_t(part)];
    // Only the face and a part give a new place. Otherwise the part stays where it lay before the
    // drag, and over the background it is shown again as well.
    switch (over) {
    case Over::Face:
    case Over::Part:
        // Centred on the pointer: the exact point, halves and all, is what
        // the unveiling scores.
        piece.place = QPointF(pointer.x() - size.width() / 2.0, pointer.y() - size.height() / 2.0);
        piece.state = over == Over::Face ? PartState::OnFace : PartState::Tray;
        break;
    case Over::Background:
        piece.hidden = false;
        piece.state = PartState::Tray;
        break;
    case Over::Elsewhere:
        piece.state = PartState::Tray;
        break;
    }
    // Recorded after the switch, so the event holds the place the part really ended at.
    m_recording.drop(m_clock(), part, pointer, piece.place);
    emit partChanged(part);
    if (over != Over::Face)
        return;

    // With every part dropped out of sight, the unveiling is offered.
    const bool anyShown = std::any_of(m_parts.begin(), m_parts.end(), [](const Piece &p) { return !p.hidden; });
    if (!anyShown) {
        // The phase leaves Playing here, so no further part can be picked up before the unveiling.
        m_round.everyPartDropped();
        emit roundChanged();
        emit everyPartDropped();
    }
    if (!m_round.practising())
        return;
    markPractice(part);
    // Completion turns the mode to Next, which is no longer practising, so later drops do not
    // announce it again.
    if (m_round.completePractice()) {
        emit roundChanged();
        emit practiceCompleted();
    }
}

void PlayModel::markPractice(int dropped)
{
    // On other faces just the dropped part is marked, wherever on the face it landed.
    if (m_face->kind != Targets::Kind::Created) {
        m_round.markPlaced(dropped);
        return;
    }
    // On the created face every part lying wholly on it counts, whichever
    // was dropped; touching edges count as inside.
    const QRectF &face = m_face->rect;
    for (int i = 0; i < PartCount; ++i) {
        const QPointF at = place(i);
        const QSizeF size = m_face->partSizes[size_t(i)];
        // With the face from 100 to 300, a part 40 wide at 260 counts and one at 260.5 does not. A
        // mark once set is not taken back if the part is later moved away.
        if (at.x() >= face.left() && face.left() + face.width() >= at.x() + size.width() && at.y() >= face.top()
            && face.top() + face.height() >= at.y() + size.height())
            m_round.markPlaced(i);
    }
}

PlayModel::Over PlayModel::overAt(int dragged, const QPointF &pointer) const
{
    if (!QRectF(QPointF(0, 0), m_bounds).contains(pointer) || !m_face)
        return Over::Elsewhere;
    // The parts lie over the face; a part out of sight takes no drop.
    for (int i = 0; i < PartCount; ++i) {
        // The dragged part is tested like the others, at its stored place: while visible, dropping
        // it over its old spot gives Part.
        if (!m_parts[size_t(i)].hidden && rectOf(i).contains(pointer))
            return Over::Part;
    }
    Q_UNUSED(dragged);
    return m_face->rect.contains(pointer) ? Over::Face : Over::Background;
}

// ---- the unveiling ----

std::optional<UnveilResult> PlayModel::unveil()
{
    m_round.unveil();
    m_result.reset();
    for (int i = 0; i < PartCount; ++i) {
        // A drag still going on ends here, with the part at its last stored place.
        if (m_parts[size_t(i)].state == PartState::PickedUp)
            m_parts[size_t(i)].state = PartState::Tray;
        m_parts[size_t(i)].hidden = false;
        emit partChanged(i);
    }
    m_recording.finish(m_clock(), places());
    // This goes out before scoring, so a listener called directly finds result() still empty.
    emit roundChanged();
    // Without targets the previous round's score and total error are kept.
    if (!m_face || m_face->kind == Targets::Kind::None)
        return std::nullopt;

    const Face &face = *m_face;
    // Targets are moved into the same window coordinates as the places. A face at (120, 80) with
    // scoring origin (2, 2) and target (30, 40) gives (152, 122).
    const QPointF origin = face.rect.topLeft() + face.scoringOrigin;
    UnveilResult result;
    result.kind = face.kind;
    result.selIndex = playEntry();
    for (size_t i = 0; i < PartCount; ++i) {
        result.targets[i] = origin + face.targets[i];
        result.placed[i] = m_parts[i].place;
    }
    const Rules::PartErrors errors = Rules::partErrors(result.targets, result.placed);
    result.errors = errors.errors;
    result.matched = errors.matched;
    m_totalError = errors.total;
    result.totalError = errors.total;
    result.score = Rules::scoreFor(errors.total);
    m_score = result.score;
    m_result = result;
    return result;
}

// ---- the flight ----

void PlayModel::setSleigh(const QPointF &at)
{
    m_sleigh = at;
    emit sleighChanged();
}

void PlayModel::setSleighShown(bool shown)
{
    m_sleighShown = shown;
    emit sleighChanged();
}

// Must come before the first stepSleigh(), which goes on counting from m_flightSteps.
void PlayModel::startFlight(uint32_t tick)
{
    // The error the sleigh flies on is counted up to 500, as the score was.
    m_totalError = Rules::clampError(m_totalError);
    m_lastStepTick = tick;
    m_flightSteps = 0;
}

void PlayModel::stepSleigh(uint32_t tick)
{
    m_lastStepTick = tick;
    // The flight is rebuilt for each step from the stored position, score and step count, so
    // moving the sleigh between steps changes its path.
    Rules::SleighFlight flight(m_sleigh.x(), m_sleigh.y(), m_score);
    flight.steps = m_flightSteps;
    flight.step();
    m_flightSteps = static_cast<int16_t>(flight.steps);
    setSleigh(QPointF(flight.left, flight.top));
}

Rules::Ending PlayModel::endFlight()
{
    const Rules::FlightEnd end = Rules::endFlight(m_flightSteps, m_sleigh.y(), m_scrollStep);
    m_flightSteps = static_cast<int16_t>(end.steps);
    m_scrollStep = end.scrollStep;
    // These two marks, the exact top and the hidden sleigh, are what returnSleigh() later
    // recognises the ending by. Other endings leave the sleigh where it is.
    if (end.ending == Rules::Ending::Success)
        setSleigh(QPointF(m_sleigh.x(), Rules::SuccessTop));
    else if (end.ending == Rules::Ending::Splash)
        setSleighShown(false);
    return end.ending;
}

void PlayModel::returnSleigh()
{
    // Only the horizontal position goes home at first; the height is kept for the success test
    // below and for a flight that simply continues.
    setSleigh(QPointF(Rules::SleighHome.x(), m_sleigh.y()));
    if (!m_sleighShown) {
        setSleigh(Rules::SleighHome);
        setSleighShown(true);
    }
    // The replay knows a success by the sleigh's top.
    if (m_sleigh.y() == Rules::SuccessTop)
        setSleigh(Rules::SleighHome);
}
