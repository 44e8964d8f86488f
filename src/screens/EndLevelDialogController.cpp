/*
 * OnStart collects the stars, score displays and buttons that the other methods work on, so it has
 * to run before them; Show then hides the stars and buttons. StartCounting launches the score
 * display, and each finish of that display brings OnCountingCompleted to move countingStage on,
 * from the bonus to the total and then to the end, where buttons appear and clicks begin to count.
 * The stars run apart from this, in a routine that StartShowingStars starts and the count does not
 * wait for.
 */
#include "screens/EndLevelDialogController.h"

#include <algorithm>

#include "audio/SoundFxManager.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "platform/TypeRegistry.h"
#include "widgets/ButtonController.h"
#include "widgets/CountingText.h"
#include "widgets/EndStarScript.h"
#include "widgets/GenericButton.h"

namespace {
// Gives an empty reference for a child that is not found, which SetActive and StarOf below quietly
// pass over.
ObjectRef Child(const Component& c, const std::string& name) {
    Transform* t = c.transform().Find(name);
    return t ? t->gameObject().ref() : ObjectRef();
}

void SetActive(const ObjectRef& ref, bool active) {
    if (GameObject* o = ref.Get()) o->SetActive(active);
}

EndStarScript* StarOf(const ObjectRef& ref) {
    GameObject* o = ref.Get();
    return o ? o->GetComponent<EndStarScript>() : nullptr;
}
}  // namespace

void EndLevelDialogController::Describe(TypeBuilder<EndLevelDialogController>& t) {
    t.field("scoreTextField", &EndLevelDialogController::scoreTextField)
        .field("bestScoreTextField", &EndLevelDialogController::bestScoreTextField)
        .field("numOfStarsEarned", &EndLevelDialogController::numOfStarsEarned)
        .field("endDingAudioClip", &EndLevelDialogController::endDingAudioClip)
        .call("OnCountingCompleted", &EndLevelDialogController::OnCountingCompleted)
        .call("StartShowingStars", &EndLevelDialogController::StartShowingStars);
}

void EndLevelDialogController::OnStart() {
    GenericDialogController::OnStart();
    for (int i = 1; i <= 3; ++i) {
        ObjectRef lit = Child(*this, "EndLevelStar" + std::to_string(i));
        if (GameObject* star = lit.Get()) {
            EndStarScript* script = star->GetComponent<EndStarScript>();
            // A lit star may come from the scene without its script, so one is added here. Unlit
            // stars get none, and those that lack it are passed over when stars are hidden or
            // shown.
            if (!script) script = star->AddComponent<EndStarScript>();
            script->Hide();
            starsArrayList.push_back(lit);
        }
        ObjectRef unlit = Child(*this, "EndLevelStarOff" + std::to_string(i));
        if (unlit) starsOffArrayList.push_back(unlit);
    }
    // Orders the lit stars from left to right, so they light up that way whatever their numbers;
    // equal positions keep the numbering order. Get is not checked in the comparison because only
    // references that have just resolved were added.
    std::stable_sort(
        starsArrayList.begin(), starsArrayList.end(), [](const ObjectRef& a, const ObjectRef& b) {
            return a.Get()->transform().localPosition().x < b.Get()->transform().localPosition().x;
        });
    if (GameObject* field = scoreTextField.Get())
        scoreCountingText = field->GetComponent<CountingText>();
    if (GameObject* field = bestScoreTextField.Get())
        bestScoreCountingText = field->GetComponent<CountingText>();
    quitButton = Child(*this, "QuitButton");
    restartButton = Child(*this, "RestartButton");
    failedText = Child(*this, "FailedText");
}

void EndLevelDialogController::Show(bool shouldShow, bool shouldAdjustPosition) {
    GenericDialogController::Show(shouldShow, shouldAdjustPosition);
    for (std::size_t i = 0; i < starsArrayList.size(); ++i) {
        if (EndStarScript* lit = StarOf(starsArrayList[i])) lit->Hide();
        // The two lists are filled independently and may differ in length, so the index needs its
        // own check here.
        if (i < starsOffArrayList.size())
            if (EndStarScript* unlit = StarOf(starsOffArrayList[i])) unlit->Hide();
    }
    SetActive(mContinueButton, false);
    SetActive(quitButton, false);
    SetActive(restartButton, false);
    SetActive(failedText, false);
    if (DialogClosedEvent.size() > 0) DialogClosedEvent.Invoke();
}

void EndLevelDialogController::SetNote(const std::string& text) {
    if (Transform* note = transform().Find("ScoreNote"))
        if (auto* mesh = note->gameObject().GetComponent<TextMesh>()) mesh->SetText(text);
}

void EndLevelDialogController::StartCounting(int newScore, int bestScore, int newBonusScore) {
    score = newScore;
    bonusScore = newBonusScore;
    if (CountingText* best = bestScoreCountingText.Get())
        best->StartCounting(0, bestScore, 0.01f, "");
    // A null sender is the signal to begin, not the end of a count.
    OnCountingCompleted(nullptr);
}

void EndLevelDialogController::OnCountingCompleted(GameObject* sender) {
    CountingText* counter = scoreCountingText.Get();
    if (!sender) {
        if (!counter) return;
        SetNote("BONUS SCORE");
        // Listening starts before the count does, so its end cannot be missed.
        counter->AddListener(&gameObject());
        counter->StartCounting(0, bonusScore, 2.5f, "");
        return;
    }
    // Only the score display moves the count on; the best score's own end is no step.
    if (!counter || sender != &counter->gameObject()) return;
    // With score 1000 and bonus 250 the display runs from 0 to 250, then from 250 to 1250, and
    // only its second finish gets past this branch.
    if (countingStage == COUNTING_BONUS) {
        countingStage = COUNTING_FINAL_SCORE;
        SetNote("TOTAL SCORE");
        counter->StartCounting(bonusScore, score + bonusScore, 2.5f, "");
        return;
    }
    if (countingStage != COUNTING_FINAL_SCORE) return;
    isCountingDone = true;
    if (endDingAudioClip)
        if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->Play(endDingAudioClip);
    SetActive(mContinueButton, true);
    SetActive(restartButton, true);
    if (ButtonController* keys = buttonController.Get())
        if (GameObject* cont = mContinueButton.Get())
            keys->SetActiveButton(cont->GetComponent<GenericButton>());
}

Routine EndLevelDialogController::ShowStars() {
    // The unlit stars that have a lit partner show all at once; the lit ones follow one at a time.
    for (std::size_t i = 0; i < starsArrayList.size() && i < starsOffArrayList.size(); ++i)
        if (EndStarScript* unlit = StarOf(starsOffArrayList[i])) unlit->Show();
    // With 2 earned of 3, the first two glow half a second apart; with 5 earned the loop still
    // stops at 3. Each star is looked up anew after the wait, so one destroyed in the meantime is
    // skipped.
    for (int i = 0; i < numOfStarsEarned && i < static_cast<int>(starsArrayList.size()); ++i) {
        if (EndStarScript* lit = StarOf(starsArrayList[static_cast<std::size_t>(i)]))
            lit->StartGlowing();
        co_await WaitGameSeconds(0.5f);
    }
}

void EndLevelDialogController::StartShowingStars() {
    StartRoutine(ShowStars());
}

void EndLevelDialogController::HandleButtonClick(GenericButton& button) {
    // Clicks that come in before the total has finished counting are dropped, not kept for later.
    if (!isCountingDone) return;
    const std::string& name = button.name();
    if (name == "ContinueButton") ReplaceScene("WorldSelectScene");
    if (name == "RestartButton") ReplaceScene("LoadingScene");
    if (name == "QuitButton") ReplaceScene("TitleScene");
}
