#pragma once
// The signed-in user of the backend account.

#include <QJsonObject>
#include <QString>
#include <stdexcept>

class MeFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Me {
    QString id;
    QString email;

    // Throws MeFormatError when "id" or "email" is missing or not text.
    static Me fromJson(const QJsonObject &json);

    bool operator==(const Me &) const = default;
};
