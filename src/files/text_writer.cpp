// Writing number items.
#include "files/text_writer.h"

#include "core/number_text.h"

namespace kubo {

// Appends numbers as text; the blank after each is where TextReader ends the item.
void TextWriter::WriteNumberItem(int16_t value) { text_.append(NumberText(value) + " "); }

void TextWriter::WriteNumberItem(double value) { text_.append(NumberText(value) + " "); }

}  // namespace kubo
