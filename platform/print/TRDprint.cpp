/*
 * Records a matrix-printer job in memory and hands it over whole. Abrir starts the job with one
 * page, Imp and ImpF append texts to the last page, Novapagina adds a page, and Fechar copies the
 * current settings into the job and passes it to the back-end. Placing a text, adding a page or
 * closing throws unless a job is open. Grade rebuilds one recorded page as plain lines of text.
 */
#include "platform/print/TRDprint.h"

#include "platform/core/Exception.h"

double CaracteresPorPolegada(TFonteTamanhoPadrao fonte)
{
    switch (fonte) {
    case S05cpp: return 5;
    case S10cpp: return 10;
    case S12cpp: return 12;
    case S17cpp: return 17;
    case S20cpp: return 20;
    }
    return 10;
}

double CaracteresPorPolegada(TFonteTamanhoPadrao fonte, TEstilosRDprint estilos)
{
    double cpp = CaracteresPorPolegada(fonte);
    // Tested from the narrowest style down, so comp20 wins when several are set.
    if (estilos & comp20)
        cpp = 20;
    else if (estilos & comp17)
        cpp = 17;
    else if (estilos & comp12)
        cpp = 12;
    // Halves whichever pitch was chosen above: comp17 with expandido gives 8.5.
    if (estilos & expandido)
        cpp /= 2;
    return cpp;
}

int LinhasPorPolegada(TTamanhoQteLPP lpp) { return lpp == Oito ? 8 : 6; }

QStringList TRDprintTrabalho::Grade(int pagina) const
{
    QStringList linhas;
    for (int i = 0; i < Linhas; ++i)
        linhas << QString(Colunas, u' ');
    if (pagina < 0 || pagina >= Paginas.size())
        return linhas;
    for (const TRDprintTexto& t : Paginas[pagina].Textos) {
        if (t.Linha < 1 || t.Coluna < 1)
            continue;
        // A text below the form's last line adds lines, so the result can be longer than Linhas.
        while (linhas.size() < t.Linha)
            linhas << QString(Colunas, u' ');
        QString& linha = linhas[t.Linha - 1];
        const int inicio = t.Coluna - 1;
        // The padding makes the replaced range exist: with 80 columns, 10 characters at column 75
        // start at index 74 and lengthen the line to 84.
        if (linha.size() < inicio + t.Texto.size())
            linha += QString(inicio + t.Texto.size() - linha.size(), u' ');
        linha.replace(inicio, t.Texto.size(), t.Texto);
    }
    return linhas;
}

TRDprint::TRDprint(QObject* owner) : QObject(owner) {}

TRDprint::~TRDprint() = default;

void TRDprint::exigeAberto() const
{
    if (!aberto_)
        throw Exception(QStringLiteral("A impressão não foi iniciada: nada pode ser impresso antes de abrir o trabalho."));
}

void TRDprint::Abrir()
{
    trabalho_ = TRDprintTrabalho();
    // ImpF writes to Paginas.last(), so an open job must hold at least one page.
    trabalho_.Paginas.append(TRDprintPagina());
    aberto_ = true;
}

void TRDprint::Imp(int linha, int coluna, const QString& texto) { ImpF(linha, coluna, texto, normal); }

void TRDprint::ImpF(int linha, int coluna, const QString& texto, TEstilosRDprint estilos)
{
    exigeAberto();
    // A column before the first (a shifted layout) starts the text in the first.
    TRDprintTexto t;
    t.Linha = linha;
    t.Coluna = coluna < 1 ? 1 : coluna;
    t.Texto = texto;
    t.Estilos = estilos;
    trabalho_.Paginas.last().Textos.append(t);
}

void TRDprint::Novapagina()
{
    exigeAberto();
    trabalho_.Paginas.append(TRDprintPagina());
}

bool TRDprint::Setup()
{
    if (!saida_)
        throw Exception(QStringLiteral("Nenhuma impressora foi configurada para a impressão matricial."));
    return saida_->Setup(*this);
}

void TRDprint::Fechar()
{
    // Both checks come before any change: without a back-end the job stays open and can be closed
    // once one is set.
    exigeAberto();
    if (!saida_)
        throw Exception(QStringLiteral("Nenhuma impressora foi configurada para a impressão matricial."));
    trabalho_.Fonte = FonteTamanhoPadrao;
    trabalho_.Colunas = TamanhoQteColunas;
    trabalho_.Linhas = TamanhoQteLinhas;
    trabalho_.LPP = TamanhoQteLPP;
    // The job stays closed whatever the back-end answers: a refused job is not sent twice.
    aberto_ = false;
    saida_->Envia(trabalho_);
}

// The recorded pages stay readable through Trabalho until the next Abrir.
void TRDprint::Abandona() { aberto_ = false; }
