/*
 * Names the exercises, judges their series and builds the rule object that each exercise runs by.
 * ExerciseRule subclasses decide when scores show, whether shots are called, whether a correction
 * is offered, the hint and words for a series, and what is filed with a journal series.
 * MakeExerciseRule picks the rule for a given exercise. ZeroingRule keeps state across series: it
 * hides a random sight error when built and counts series until ZeroingDone holds. It then reports
 * that error and the bar position that makes good for it.
 */
#include "session/exercises.h"

#include "analysis/thresholds.h"
#include "platform/random.h"
#include "session/timedrule.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// The texts a user reads, for translation.
struct ExerciseTexts {
    // The tr context Exercise is shared with the timed rule's texts, so they translate together.
    Q_DECLARE_TR_FUNCTIONS(Exercise)
};

} // namespace

QString ExerciseName(Exercise exercise)
{
    switch (exercise) {
    case Exercise::Free: return ExerciseTexts::tr("Свободная стрельба");
    case Exercise::Grouping: return ExerciseTexts::tr("Кучность");
    case Exercise::Zeroing: return ExerciseTexts::tr("Приведение к нормальному бою");
    case Exercise::Calling: return ExerciseTexts::tr("Объявление пробоины");
    case Exercise::Timed: return ExerciseTexts::tr("Стрельба на время");
    }
    // Reached only for a value outside the listed enumerators, for example one cast from an
    // integer.
    return QString();
}

QString ExerciseKey(Exercise exercise)
{
    switch (exercise) {
    // These keys are what ExerciseFromKey matches, so changing one changes which stored text maps
    // back to the exercise.
    case Exercise::Free: return QStringLiteral("free");
    case Exercise::Grouping: return QStringLiteral("grouping");
    case Exercise::Zeroing: return QStringLiteral("zeroing");
    case Exercise::Calling: return QStringLiteral("calling");
    case Exercise::Timed: return QStringLiteral("timed");
    }
    return QString();
}

Exercise ExerciseFromKey(const QString &key)
{
    // Free is left out because it is the fallback for any empty, unknown or "free" key. The key is
    // trimmed and compared ignoring case, so " Timed " gives Timed.
    for (Exercise e : {Exercise::Grouping, Exercise::Zeroing, Exercise::Calling, Exercise::Timed})
        if (key.trimmed().compare(ExerciseKey(e), Qt::CaseInsensitive) == 0)
            return e;
    return Exercise::Free;
}

GroupingVerdict JudgeGrouping(const SeriesFigures &f)
{
    // The norm is stricter than tightness, and a flyer fails it: the group
    // is judged without it, but the exercise counts every shot.
    GroupingVerdict v;
    // Both comparisons are inclusive, so a mean radius exactly at kGroupingMeanRadius still counts
    // as within the norm.
    const bool withinNorm = f.meanRadiusRings <= Thresholds::kGroupingMeanRadius
                            && f.extremeSpreadRings <= Thresholds::kGroupingSpread;
    v.passed = f.shots >= 2 && withinNorm && f.flyers.isEmpty();
    v.text = ExerciseTexts::tr("Норматив упражнения (средний радиус до %1, наибольший разброс до %2 ширины кольца, "
                               "без отрывов): %3 — средний радиус %4, разброс %5.")
                 .arg(Decimal(Thresholds::kGroupingMeanRadius), Decimal(Thresholds::kGroupingSpread),
                      v.passed ? ExerciseTexts::tr("выполнен") : ExerciseTexts::tr("не выполнен"),
                      Decimal(f.meanRadiusRings), Decimal(f.extremeSpreadRings));
    // A passed series, or one with fewer than two shots, gets only the norm sentence; the advice
    // below is only for a failed group of two or more shots.
    if (v.passed || f.shots < 2)
        return v;
    // Here the series has at least two shots, is within the norm and has not passed, so only a
    // flyer can have failed it, and no cause of spread is given.
    if (withinNorm) {
        v.text += ExerciseTexts::tr(" Группа в пределах норматива, но с отрывом.");
        return v;
    }
    if (f.tight)
        v.text += ExerciseTexts::tr(" Группа кучная, но норматив строже.");
    // What spreads the group; then the sight picture's faults the debrief names.
    switch (CauseOfSpread(f)) {
    case SpreadCause::Alignment:
        v.text += ExerciseTexts::tr(" Разброс даёт прицеливание: мушка стоит в прорези каждый раз по-разному.");
        break;
    case SpreadCause::Hold:
        v.text += ExerciseTexts::tr(" Разброс даёт удержание: подводите прицел под мишень одинаково, без рывков.");
        break;
    case SpreadCause::Both: v.text += ExerciseTexts::tr(" Разброс дают и прицеливание, и удержание."); break;
    }
    // Each sight hint is appended after a single space, in the order the figures hold them.
    for (const QString &hint : f.advice.sightHints)
        v.text += QLatin1Char(' ') + hint;
    return v;
}

bool ZeroingDone(const SeriesFigures &f)
{
    // Zeroed needs at least kShotsForCorrection shots, a tight group, and a mean point no further
    // than kZeroedWithin ring widths.
    return f.shots >= Thresholds::kShotsForCorrection && f.tight && f.meanPointRings <= Thresholds::kZeroedWithin;
}

CallFigures JudgeCalls(const QList<ShotRecord> &shots, const TargetGeometry &target)
{
    CallFigures c;
    int within = 0;
    // Uncalled shots are skipped. Each called shot adds its call error in ring widths, and the
    // share is the fraction within kCallWithin; 4 called with 3 within gives 0.75, and none called
    // gives 0.
    for (const ShotRecord &s : shots) {
        if (!s.called)
            continue;
        const double rings = CallError(s, target.RingWidth());
        c.errors << rings;
        ++c.called;
        within += rings <= Thresholds::kCallWithin ? 1 : 0;
    }
    c.share = c.called ? double(within) / c.called : 0;
    return c;
}

// ---------------------------------------------------------------- the rules

void ExerciseRule::File(JournalSeries &series) const
{
    // A free series leaves the journal's exercise field as it is, while every other kind files its
    // translated name.
    if (FKind != Exercise::Free)
        series.exercise = ExerciseName(FKind);
}

namespace {

class FreeRule : public ExerciseRule
{
public:
    FreeRule() : ExerciseRule(Exercise::Free) {}
};

// The scores open at the series' end; the group is judged by the norm, and
// the sights are the learner's own business here: no correction is offered.
class GroupingRule : public ExerciseRule
{
public:
    GroupingRule() : ExerciseRule(Exercise::Grouping) {}
    // The score of every shot stays hidden until the series ends.
    bool ScoreSeen(const ShotRecord &, bool seriesFinished) const override { return seriesFinished; }
    bool OffersCorrection() const override { return false; }
    QString Hint(bool) const override
    {
        return ExerciseTexts::tr("Кучность: очки откроются в конце серии; планку не трогайте.");
    }
    QStringList Words(const SeriesState &state) const override
    {
        if (state.finished)
            return {JudgeGrouping(state.figures).text};
        return {ExerciseTexts::tr("Кучность: сумма и очки откроются в конце серии.")};
    }
};

// Each shot is hidden until called; the calls are measured against the holes.
class CallingRule : public ExerciseRule
{
public:
    CallingRule() : ExerciseRule(Exercise::Calling) {}
    // A shot's score shows once it has been called, whether or not the series has finished.
    bool ScoreSeen(const ShotRecord &shot, bool) const override { return shot.called; }
    bool CallsShots() const override { return true; }
    QString Hint(bool awaitingCall) const override
    {
        return awaitingCall ? ExerciseTexts::tr("Щёлкните там, куда, по-вашему, попала пуля.")
                            : ExerciseTexts::tr("После выстрела покажите, куда попала пуля.");
    }
    QStringList Words(const SeriesState &state) const override
    {
        const CallFigures calls = JudgeCalls(state.shots, state.target);
        // With no call yet, no words are shown. The share is printed as a rounded percent, so
        // 0.666 shows as 67.
        if (calls.called == 0)
            return {};
        return {ExerciseTexts::tr("Объявлено выстрелов: %1; в пределах %2 ширины кольца от пробоины: %3%.")
                    .arg(calls.called)
                    .arg(Decimal(Thresholds::kCallWithin))
                    .arg(std::lround(100 * calls.share))};
    }
};

} // namespace

// A negative width is taken as 0, so the hold is (0, 0); a width of 60 gives (0, 30).
QPointF TaughtHold(const TargetGeometry &target)
{
    // The target picture is the black circle.
    return QPointF(0, std::max(target.width, 0) / 2.0);
}

ZeroingRule::ZeroingRule(const ElevationBar &bar, const TargetGeometry &target)
    : ExerciseRule(Exercise::Zeroing), FBarBefore(bar.position)
{
    // The bar position that zeroes the gun for the taught hold: 2 to 5
    // divisions from where the bar stands, on a side with room for it (a
    // bar of 10 divisions always has room on one side). The error in height
    // follows: at that position the bar's lift makes good the hold's offset
    // and the error together.
    const int divisions = 2 + Random(4);
    const int up = bar.position - divisions, down = bar.position + divisions;
    const bool upFits = up >= 0, downFits = down <= bar.maximum;
    // With position 3, maximum 10 and 4 divisions, up (-1) does not fit and down (7) does, so the
    // bar goes to 7. When both fit, Random(2) decides; when neither fits, goUp is true and the
    // clamp keeps the result at 0.
    const bool goUp = upFits && downFits ? Random(2) == 0 : upFits || !downFits;
    FBarZeroing = std::clamp(goUp ? up : down, 0, bar.maximum);
    // The lift is counted in divisions from the bar's maximum end: with maximum 10 and FBarZeroing
    // 7, it is 3 times kPixelsPerDivision.
    const double lift = (bar.maximum - FBarZeroing) * Thresholds::kPixelsPerDivision;
    // The sideways error is a random sign times (4 + Random(9)) pixels. The height error is the
    // lift less the hold's y, rounded, plus RandomSpread(3).
    const int sideways = (Random(2) ? 1 : -1) * (4 + Random(9));
    FError = QPoint(sideways, int(std::lround(lift - TaughtHold(target).y())) + RandomSpread(3));
}

QString ZeroingRule::Hint(bool) const
{
    return FDone ? ExerciseTexts::tr("Оружие приведено к нормальному бою. «Очистить» — другое оружие.")
                 : ExerciseTexts::tr("Оружие не пристреляно: серия, «Разбор серии», «Применить» — и снова.");
}

void ZeroingRule::SeriesFinished(const SeriesFigures &figures)
{
    // Once done, later series are neither counted nor judged, so FSeries stays at the series that
    // zeroed the gun.
    if (FDone)
        return;
    ++FSeries;
    FDone = ZeroingDone(figures);
}

QStringList ZeroingRule::Words(const SeriesState &state) const
{
    if (!FDone)
        return {ExerciseTexts::tr("Приведение к нормальному бою: серия %1. Готово, когда кучная группа ляжет не "
                                  "дальше %2 ширины кольца от центра.")
                    .arg(FSeries + (state.finished ? 0 : 1))
                    .arg(Decimal(Thresholds::kZeroedWithin))};
    // Done: the error is told, as the taught sight picture met it.
    const int divisions = std::abs(FBarBefore - FBarZeroing);
    // miss.y is the bar's shift in pixels. With the bar at 3 before and 7 for zeroing, (3 - 7)
    // times kPixelsPerDivision is negative and is told as "above" by its size. A zero miss on
    // either axis takes the "above" or "left" wording with 0.
    const QPoint miss(FError.x(), (FBarBefore - FBarZeroing) * Thresholds::kPixelsPerDivision);
    return {ExerciseTexts::tr("Оружие приведено к нормальному бою за %1. Его ошибка: при правильном прицеливании "
                              "и планке на %2 пробоины уходили %3 (%4 планки) и %5; планка для него — %6.")
                .arg(CountOf(FSeries, QT_TRANSLATE_N_NOOP("CountOf", "серию"), QT_TRANSLATE_N_NOOP("CountOf", "серии"),
                             QT_TRANSLATE_N_NOOP("CountOf", "серий")))
                .arg(FBarBefore)
                .arg(miss.y() > 0 ? ExerciseTexts::tr("ниже на %1 пикс.").arg(miss.y())
                                  : ExerciseTexts::tr("выше на %1 пикс.").arg(-miss.y()))
                .arg(CountOf(divisions, QT_TRANSLATE_N_NOOP("CountOf", "деление"),
                             QT_TRANSLATE_N_NOOP("CountOf", "деления"), QT_TRANSLATE_N_NOOP("CountOf", "делений")))
                .arg(miss.x() > 0 ? ExerciseTexts::tr("правее на %1 пикс.").arg(miss.x())
                                  : ExerciseTexts::tr("левее на %1 пикс.").arg(-miss.x()))
                .arg(FBarZeroing)};
}

void ZeroingRule::File(JournalSeries &series) const
{
    ExerciseRule::File(series);
    // The hidden error is filed with every zeroing series, but the series count only once the gun
    // is zeroed.
    series.hiddenError = FError;
    if (FDone)
        series.zeroingSeries = FSeries;
}

std::unique_ptr<ExerciseRule> MakeExerciseRule(Exercise exercise, const ElevationBar &bar,
                                               const TargetGeometry &target)
{
    switch (exercise) {
    // Free breaks out to the FreeRule returned below, which also serves any value outside the
    // enum.
    case Exercise::Free: break;
    case Exercise::Grouping: return std::make_unique<GroupingRule>();
    case Exercise::Zeroing: return std::make_unique<ZeroingRule>(bar, target);
    case Exercise::Calling: return std::make_unique<CallingRule>();
    case Exercise::Timed: return std::make_unique<TimedRule>(); // the lesson sets its limit
    }
    return std::make_unique<FreeRule>();
}
