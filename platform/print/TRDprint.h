#pragma once

// The line-and-column matrix printer: a job is a list of pages, each a grid of lines and
// columns on which texts are placed. The printer does not draw by itself: a back-end takes the
// finished job (a recording for tests, a PDF file, a printer through QPainter).

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

// Default character pitch of the job (characters per inch).
enum TFonteTamanhoPadrao { S05cpp, S10cpp, S12cpp, S17cpp, S20cpp };
// Lines per inch.
enum TTamanhoQteLPP { Seis, Oito };

// Styles of one text; combined with |.
enum TEstiloRDprint : int {
    normal = 0,
    negrito = 1,
    italico = 2,
    sublinhado = 4,
    expandido = 8,
    comp12 = 16,
    comp17 = 32,
    comp20 = 64,
};
using TEstilosRDprint = int;

double CaracteresPorPolegada(TFonteTamanhoPadrao fonte);
// Pitch of a text: the compressed style when it has one, else the job's default.
double CaracteresPorPolegada(TFonteTamanhoPadrao fonte, TEstilosRDprint estilos);
int LinhasPorPolegada(TTamanhoQteLPP lpp);

struct TRDprintTexto {
    int Linha = 1;   // 1-based
    int Coluna = 1;  // 1-based, in columns of the default pitch
    QString Texto;
    TEstilosRDprint Estilos = normal;
};

struct TRDprintPagina {
    QList<TRDprintTexto> Textos;
};

// A finished job as the back-end receives it.
struct TRDprintTrabalho {
    TFonteTamanhoPadrao Fonte = S10cpp;
    int Colunas = 80;
    int Linhas = 66;
    TTamanhoQteLPP LPP = Seis;
    QList<TRDprintPagina> Paginas;

    // The page as text: Linhas lines, each at least Colunas wide; a text is written over the
    // cells from its column on (a text running past the last column lengthens its line).
    QStringList Grade(int pagina) const;
};

class TRDprint;

class TRDprintSaida {
public:
    virtual ~TRDprintSaida() = default;
    // The printer set-up: true when the user confirmed.
    virtual bool Setup(TRDprint& impressora) = 0;
    // Takes the finished job; throws Exception when the printer or file refuses it.
    virtual void Envia(const TRDprintTrabalho& trabalho) = 0;
};

class TRDprint : public QObject {
public:
    explicit TRDprint(QObject* owner = nullptr);
    ~TRDprint() override;

    TFonteTamanhoPadrao FonteTamanhoPadrao = S10cpp;
    int TamanhoQteColunas = 80;
    int TamanhoQteLinhas = 66;
    TTamanhoQteLPP TamanhoQteLPP = Seis;

    // Where finished jobs go; not owned. None: Fechar refuses the job.
    void SetSaida(TRDprintSaida* saida) { saida_ = saida; }
    TRDprintSaida* Saida() const { return saida_; }

    void Abrir();  // starts a job with one empty page (a job left open is dropped)
    void Imp(int linha, int coluna, const QString& texto);
    void ImpF(int linha, int coluna, const QString& texto, TEstilosRDprint estilos);
    void Novapagina();
    bool Setup();   // the back-end's set-up; false when the user cancelled
    void Fechar();  // hands the job, with the settings as they are now, to the back-end
    void Abandona(); // drops an open job without printing it

    bool Aberto() const { return aberto_; }
    const TRDprintTrabalho& Trabalho() const { return trabalho_; }

private:
    void exigeAberto() const;

    TRDprintSaida* saida_ = nullptr;
    bool aberto_ = false;
    TRDprintTrabalho trabalho_;
};
