// The tag extractor of the rescue file. The rescue file is not general XML: this
// finds text between literal tags exactly the way its writer lays them out.
#pragma once

#include <QString>

namespace Module1 {

// The content of the first element named tag in source: the text after the first
// "<tag>" (or, without one, after the source's first ">") up to the next "</tag>".
// Empty when source holds no "tag>" at all or no end tag follows. Tags match case.
QString GetXMLData(const QString& source, const QString& tag);

} // namespace Module1
