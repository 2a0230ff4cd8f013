/*
 * Test base for the drevlin window. The constructor sets the default locale to Japanese. StartForm
 * builds and shows one TForm1 on demand. The destructor destroys that window and then restores the
 * locale that was saved when the member was initialised. Static helpers type into fields, read the
 * point list and measure the framed size.
 */
#include "form_fixture.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>

namespace drevlin::testing {

FormFixture::FormFixture() {
  // The pages' numbers follow the user locale: tests start from Japanese.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

FormFixture::~FormFixture() {
  // The window goes first, so its teardown still runs under the test's locale.
  form_.reset();
  QLocale::setDefault(previousLocale_);
}

TForm1& FormFixture::StartForm() {
  form_ = std::make_unique<TForm1>();
  form_->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  return *form_;
}

void FormFixture::TypeInto(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  bool ascii = true;
  // A single character at 0x80 or above sends the whole text as one input-method commit instead of
  // key clicks.
  for (const QChar c : text) ascii = ascii && c.unicode() < 0x80;
  if (ascii) {
    QTest::keyClicks(field, text);
    return;
  }
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(field, &commit);
}

QStringList FormFixture::Rows(const TForm1& form) {
  QStringList rows;
  for (int i = 0; i < form.ListBox1->count(); ++i) rows << form.ListBox1->item(i)->text();
  return rows;
}

QSize FormFixture::OuterSize(const TForm1& form) { return form.frameGeometry().size(); }

}  // namespace drevlin::testing
