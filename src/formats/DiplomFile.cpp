#include "formats/DiplomFile.h"

#include "common/Text.h"

namespace DiplomFile {

int ReadAmount(std::span<const std::uint8_t> image, std::size_t highAt, std::size_t lowAt)
{
    const int u = image[highAt] * 256 + image[lowAt];
    return u <= 32767 ? u : u - 65536;
}

QString StatusCaption(std::span<const std::uint8_t> image, const Country& country)
{
    return QString::number(image[country.statusAt]);
}

QString AmountCaption(std::span<const std::uint8_t> image, std::size_t highAt, std::size_t lowAt)
{
    return GroupThousands(QString::number(ReadAmount(image, highAt, lowAt)));
}

QString CountryName(const Country& country)
{
    QString name = QString::fromLatin1(country.caption);
    if (name.endsWith(u':'))
        name.chop(1);
    return name;
}

QString ValueAccessibleName(std::span<const std::uint8_t> image, const Country& country, Field field)
{
    switch (field) {
    case Field::Status:
        return CountryName(country) + QStringLiteral(" status ") + StatusCaption(image, country);
    case Field::Funding:
        return CountryName(country) + QStringLiteral(" funding ")
               + AmountCaption(image, country.fundingHigh, country.fundingLow);
    case Field::Change:
        return CountryName(country) + QStringLiteral(" change ")
               + AmountCaption(image, country.changeHigh, country.changeLow);
    }
    return {};
}

} // namespace DiplomFile
