// File > Export Animation...: which animation (a turn about X, Y or Z, or the Transform into a
// surface file chosen here) and how long each frame shows.
#pragma once

#include <QDialog>

class CommonDialogs;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class ExportAnimationDialog : public QDialog {
public:
    enum Animation { turnX, turnY, turnZ, transform };

    ExportAnimationDialog(QWidget* parent, CommonDialogs& dialogs);

    Animation animation() const;
    // The destination surface file of the Transform.
    QString destinationFile() const;
    int frameDelayMilliseconds() const;

    void accept() override;

private:
    void chooseDestination();

    CommonDialogs& dialogs;
    QComboBox* choice;
    QLineEdit* destination;
    QPushButton* browse;
    QSpinBox* delay;
};
