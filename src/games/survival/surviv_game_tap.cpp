// The survival tap: it stops the moving row, cuts what overhangs the row below and sends the row
// sliding into line with it.
#include "core/audio_players.h"
#include "core/sound_clips.h"
#include "games/survival/row_emoji.h"
#include "games/survival/surviv_game.h"
#include "games/survival/surviv_rules.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"

namespace trio {

void SurvivGame::OnTapAction() {
    // A level that is over or paused takes no taps, whether they come by the playfield or by a
    // key.
    if (pause_ || rows_.empty()) {
        return;
    }
    platform::GameObject& row = *rows_.back();
    const platform::RectTransform& rect = *row.rectTransform();
    const float x = rect.anchoredPosition().x;
    const float width = rect.size().x;
    // Not yet wholly on the screen.
    if ((x < 0 && randDirection_ == 1) ||
        x + width >= static_cast<float>(platform::Screen::width())) {
        return;
    }
    if (rows_.size() == 1) {
        // The first row stays where it stopped, whole, and the second comes in.
        AddRow();
        PlayEffect(SoundClips::BlockSmiles);
        return;
    }
    if (static_cast<std::int32_t>(rows_.size()) > SurvivRules::Slots || needLockTap_) {
        return;
    }
    PlayEffect(SoundClips::BlockSmiles);
    const float belowX = rows_[rows_.size() - 2]->rectTransform()->anchoredPosition().x;
    const std::int32_t cells = SurvivRules::OverhangCells(belowX - x, elementSize_);
    remainingSmiles_ -= cells;
    if (remainingSmiles_ <= 0) {
        win_ = false;
        Fail();
    } else {
        if (cells > 0) {
            ++errors_;
            CutRow(row, cells, x < belowX);
        }
        alignRight_ = false;
        alignLeft_ = false;
        needRowAlignment_ = true;
    }
    needLockTap_ = true;
    if (remainingSmiles_ > 0 && static_cast<std::int32_t>(rows_.size()) == SurvivRules::Slots) {
        alignRight_ = false;
        alignLeft_ = false;
        win_ = true;
        needRowAlignment_ = true;
    }
}

void SurvivGame::CutRow(platform::GameObject& row, std::int32_t cells, bool cutLeft) {
    platform::RectTransform& rect = *row.rectTransform();
    const float cut = elementSize_ * static_cast<float>(cells);
    rect.SetSizeDelta({elementSize_ * static_cast<float>(remainingSmiles_), elementSize_});
    const std::size_t count = row.ChildCount();
    if (cutLeft) {
        // The row's left edge moves onto the first emoji kept, and the emoji stay where they are.
        rect.SetAnchoredPosition(rect.anchoredPosition() + platform::Vec2{cut, 0});
        RowEmoji::ShiftAll(row, -cut);
        for (std::size_t i = 0; i < static_cast<std::size_t>(cells); ++i) {
            platform::GameObject& emoji = row.Child(i);
            RowEmoji::Shatter(row, emoji, emoji.transform().localPosition());
        }
    } else {
        for (std::size_t i = count; i > count - static_cast<std::size_t>(cells); --i) {
            platform::GameObject& emoji = row.Child(i - 1);
            RowEmoji::Shatter(row, emoji, emoji.transform().localPosition());
        }
    }
}

}  // namespace trio
