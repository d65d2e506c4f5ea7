/*
 * Picks the text pattern that matches the save manager's notice, fills in the detail and shows the
 * panel. Without a notice it leaves the panel untouched.
 */
#include "ui/progress_notice_view.h"

#include <fmt/format.h>

#include "core/save_load_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"

namespace ember::ui {

void ProgressNoticeView::OnStart() {
    const core::ProgressNotice& notice = core::SaveLoadManager::Instante->Notice();
    const std::string* pattern = nullptr;
    switch (notice.kind) {
        case core::ProgressNotice::Kind::None: return;
        case core::ProgressNotice::Kind::NotKept: pattern = &notKeptText; break;
        case core::ProgressNotice::Kind::DamagedSetAside: pattern = &damagedSetAsideText; break;
        case core::ProgressNotice::Kind::SaveLeftAsItIs: pattern = &saveLeftAsItIsText; break;
    }
    if (panel == nullptr || label == nullptr) return;
    // The pattern is known only at run time, so fmt::runtime skips the compile-time check, and a
    // malformed pattern throws fmt::format_error here.
    label->text = fmt::format(fmt::runtime(*pattern), notice.detail);
    panel->SetActive(true);
}

std::string ProgressNoticeView::ShownText() const {
    if (panel == nullptr || label == nullptr || !panel->ActiveInHierarchy()) return {};
    return label->text;
}

}  // namespace ember::ui
