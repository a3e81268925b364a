#pragma once

#include <string_view>

#include "core/messanger.h"
#include "forms/form.h"

namespace trio {

// The emoji sudoku: sixteen cells, a tray of four emoji, the counters and the time bar.
class SudokuGame : public Form {
  public:
    static constexpr std::string_view formKey = "sudokuGame";
    static constexpr std::string_view className = "Forms.SudokuGame";
    // The key of the game's stored progress.
    static constexpr std::string_view GameName = "sudoku";
    static inline SudokuGame* I = nullptr;

    static void Register();

  protected:
    void Wake() override;
    void Start() override;
    void OnDestroyed() override;

  private:
    void OnUpdateAnchors(const MessageArg&) { gameObject().SetActive(false); }
    void OnSwitchLanguage(const MessageArg&) { RelabelTexts(formKey); }
};

}  // namespace trio
