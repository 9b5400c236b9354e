#pragma once

#include <QString>

#include "core/presentation/ui_kit/dialogs/kimo_overlay_dialog.h"

class KimoIconButton;
class PictureBox;
class ZoomablePhotoView;

// A photo shown over the window, 16 pixels from its edges, fitted in a view
// that pans and zooms, with a white close icon at the top right. A press on
// the dim layer closes it.
class PhotoViewerDialog : public KimoOverlayDialog {
  Q_OBJECT

 public:
  PhotoViewerDialog(const QString& url, QWidget* parent = nullptr);

  // Opens the viewer over the context's window; it deletes itself when closed.
  static PhotoViewerDialog* show(QWidget* context, const QString& url);
  using KimoOverlayDialog::show;

  ZoomablePhotoView* photoView() const { return view_; }
  KimoIconButton* closeButton() const { return close_; }
  bool isLoading() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ZoomablePhotoView* view_;
  PictureBox* loader_;  // loads the photo and shows the progress ring
  KimoIconButton* close_;
};
