#include "payments/remittance/RegistroRemessa.h"

#include "platform/core/Exception.h"

#include <algorithm>

QString TDescricaoRegistro::Texto() const
{
    switch (argumentos_) {
    case 1: return modelo_.arg(texto_);
    case 3: return modelo_.arg(texto_).arg(a_).arg(b_);
    default: return modelo_;
    }
}

TRegistroRemessa::TRegistroRemessa(TDescricaoRegistro descricao, int largura)
    : descricao_(std::move(descricao)), largura_(largura), texto_(qMax(largura, 0), Qt::Uninitialized)
{
}

TRegistroRemessa& TRegistroRemessa::Campo(int de, int ate, const QString& texto, const char* nome)
{
    if (Posicao() != de)
        throw Exception(QStringLiteral("Leiaute do %1: o campo das posições %2 a %3 começaria na posição %4.")
                            .arg(descricao_.Texto()).arg(de).arg(ate).arg(Posicao()));
    if (ate > largura_)
        throw Exception(QStringLiteral("Leiaute do %1: o campo das posições %2 a %3 passa do fim do registro de %4 posições.")
                            .arg(descricao_.Texto()).arg(de).arg(ate).arg(largura_));
    const int largura = ate - de + 1;
    if (texto.size() != largura) {
        const QString campo = nome ? QStringLiteral(" (%1)").arg(QString::fromUtf8(nome)) : QString();
        throw Exception(QStringLiteral("O %1 não pode ser gravado: o campo das posições %2 a %3%4 tem %5 posições "
                                       "e recebeu %6 caracteres (\"%7\").")
                            .arg(descricao_.Texto()).arg(de).arg(ate).arg(campo).arg(largura).arg(texto.size()).arg(texto));
    }
    std::copy_n(texto.constData(), largura, texto_.data() + escritos_);
    escritos_ += largura;
    return *this;
}

QString TRegistroRemessa::Texto() const
{
    if (escritos_ != largura_)
        throw Exception(QStringLiteral("O %1 tem %2 posições em vez de %3.").arg(descricao_.Texto()).arg(escritos_).arg(largura_));
    return texto_;
}
