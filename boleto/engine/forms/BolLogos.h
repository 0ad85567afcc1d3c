#pragma once

#include <QImage>
#include <QString>

// Bank logos are not shipped: a deployment names their folder (BOLETO_LOGO_DIR), holding one
// picture per bank code ("341.png", "021.jpg", ...).

// The logo of the bank code; a null image when the folder or the file is missing.
QImage BolLogoBanco(const QString& Banco);
// The file BolLogoBanco reads, empty when there is none.
QString BolArquivoLogo(const QString& Banco);
