#pragma once
#include <array>
#include <string>

namespace runner {

// State of the main window that its pages share.
struct RunnerState {
    // Folder of the question pictures and page backgrounds, ending with '/'.
    std::string DataFolder;
    std::string NoDataPage = "<center><h3>Нет данных для отображения </h3></center>";
    int BrowseTheme = 1;       // theme the learning page is on
    int AutoScrollNode = 0;    // next tree node the auto-scroll selects
    std::array<bool, 14> TrainingThemeSelected{true};  // exactly one set
    int TestThemeCount = 0;    // question count of the theme chosen for a test
    bool TreeReady = false;    // while false, tree selection changes do nothing
    bool DataChangeOn = true;  // while false, the training display handler does nothing
    int PageWithTheme = 0;     // 1: question pages get the heading with the theme
    std::string PictureFileName;  // picture the image window shows, relative to DataFolder
    bool CountsWritten = true;    // false when the bank could not take the counts

    int trainingTheme() const {
        for (int k = 0; k < 14; ++k)
            if (TrainingThemeSelected[static_cast<size_t>(k)]) return k + 1;
        return 1;
    }
    void selectTrainingTheme(int k) {
        TrainingThemeSelected.fill(false);
        TrainingThemeSelected.at(static_cast<size_t>(k - 1)) = true;
    }
};

}  // namespace runner
