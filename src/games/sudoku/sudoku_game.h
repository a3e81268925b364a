#pragma once

#include <string_view>

#include "core/messanger.h"
#include "forms/single_screen.h"

namespace trio {

// The emoji sudoku: sixteen cells, a tray of four emoji, the counters and the time bar.
class SudokuGame : public SingleScreen<SudokuGame> {
  public:
    static constexpr std::string_view formKey = "sudokuGame";
    static constexpr std::string_view className = "Forms.SudokuGame";
    // The key of the game's stored progress.
    static constexpr std::string_view GameName = "sudoku";

    static void Register();

  protected:
    void Wake() override;
    void Start() override;

  private:
    void OnUpdateAnchors(const MessageArg&) { gameObject().SetActive(false); }
    void OnSwitchLanguage(const MessageArg&) { RelabelTexts(formKey); }
};

}  // namespace trio
