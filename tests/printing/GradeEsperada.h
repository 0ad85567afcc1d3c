#pragma once

// A page of a pre-printed form as the test expects it, assembled from the form's layout table.
#include <QString>
#include <QStringList>

class GradeEsperada {
public:
    GradeEsperada(int colunas, int linhas)
    {
        for (int i = 0; i < linhas; ++i)
            linhas_ << QString(colunas, u' ');
    }
    // Line and column 1-based, as the layout tables give them.
    GradeEsperada& Em(int linha, int coluna, const QString& texto)
    {
        QString& l = linhas_[linha - 1];
        if (l.size() < coluna - 1 + texto.size())
            l += QString(coluna - 1 + texto.size() - l.size(), u' ');
        l.replace(coluna - 1, texto.size(), texto);
        return *this;
    }
    const QStringList& Linhas() const { return linhas_; }

private:
    QStringList linhas_;
};

// The lines that differ, for a readable failure.
inline QString DiferencasGrade(const QStringList& obtida, const QStringList& esperada)
{
    QString r;
    for (int i = 0; i < std::max(obtida.size(), esperada.size()); ++i)
        if (obtida.value(i) != esperada.value(i))
            r += QStringLiteral("linha %1\n  obtida:   [%2]\n  esperada: [%3]\n").arg(i + 1).arg(obtida.value(i), esperada.value(i));
    return r;
}
