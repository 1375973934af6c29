<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TMenu_principale</name>
    <message><source>Orlantis Crédit - Versement</source><translation>أورلانتيس - الديون و التسديدات</translation></message>
    <message><source>Quitter</source><translation>خروج</translation></message>
    <message><source>User : </source><translation>المستخدم : </translation></message>
    <message><source>Mouvement Client</source><translation>كشف حساب</translation></message>
    <message><source>Operations</source><translation>العمليات</translation></message>
    <message><source>Solde Actuel :</source><translation>الرصيد الحالي :</translation></message>
    <message><source>Ajouter Nouveau Client F1</source><translation>إضافة متعامل جديد F1</translation></message>
    <message><source>Ajouter un Client</source><translation>إضافة زبون</translation></message>
    <message><source>Date limite :</source><translation>آخر أجل :</translation></message>
    <message><source>Tél Tiers :</source><translation>هاتف المتعامل :</translation></message>
    <message><source>Type Tiers :</source><translation>نوع المتعامل :</translation></message>
    <message><source>Groupe :</source><translation>المجموعة :</translation></message>
    <message><source>Client :</source><translation>المتعامل :</translation></message>
    <message><source>(  Client/ Fournisseur  )</source><translation>(  زبون/ مورد  )</translation></message>
    <message><source>Crédits F4</source><translation>الديون F4</translation></message>
    <message><source>Nouveau Crédit</source><translation>دين جديد</translation></message>
    <message><source>Versements F5</source><translation>التسديدات F5</translation></message>
    <message><source>Nouveau versement</source><translation>تسديد جديد</translation></message>
    <message><source>Imprimer</source><translation>طباعة</translation></message>
    <message><source>Détail +</source><translation>تفاصيل +</translation></message>
    <message><source>Archivage</source><translation>الأرشفة</translation></message>
    <message><source>L'archive du jour existe déjà ; elle est gardée telle quelle :
%1</source><translation>أرشيف اليوم موجود، تم الاحتفاظ به كما هو :
%1</translation></message>
    <message><source>Archivage impossible : le disque est plein.
%1</source><translation>تعذرت الأرشفة : القرص ممتلئ.
%1</translation></message>
    <message><source>Archivage impossible : le dossier des archives ne peut pas être écrit.
%1</source><translation>تعذرت الأرشفة : لا يمكن الكتابة في مجلد الأرشيف.
%1</translation></message>
    <message><source>Archivage impossible : la base de données est introuvable.
%1</source><translation>تعذرت الأرشفة : قاعدة البيانات غير موجودة.
%1</translation></message>
    <message><source>Archivage impossible : erreur de la base de données.
%1</source><translation>تعذرت الأرشفة : خطأ في قاعدة البيانات.
%1</translation></message>
    <message><source>Archivage impossible : l'archive faite ne se vérifie pas ; elle n'est pas gardée.
%1</source><translation>تعذرت الأرشفة : الأرشيف المنجز غير سليم، لم يتم الاحتفاظ به.
%1</translation></message>
    <message><source>Archivage impossible sur ce poste : le moteur Firebird embarqué n'y est pas installé (%1).
L'archive peut être faite sur un autre poste où il est installé (paquet firebird3.0-server-core), ou sur le serveur par son administrateur, avec gbak.</source><translation>تعذرت الأرشفة على هذا الجهاز : محرك Firebird المدمج غير مثبت عليه (%1).
يمكن إنجاز الأرشيف على جهاز آخر مثبت عليه (الحزمة firebird3.0-server-core)، أو على الخادم من طرف مسؤوله، بواسطة gbak.</translation></message>
    <message><source>Caisse</source><translation>الصندوق</translation></message>
    <message><source>Solde Fournisseurs : 
</source><translation>رصيد الموردين : 
</translation></message>
    <message><source>Solde Clients : 
</source><translation>رصيد الزبائن : 
</translation></message>
    <message><source>%1 : pas encore disponible dans cette version.</source><translation>%1 : غير متوفر بعد في هذه النسخة.</translation></message>
    <message><source>La différence</source><translation>الفرق</translation></message>
    <message><source>Aucune donnée à afficher</source><translation>لا توجد بيانات</translation></message>
    <message><source>N°</source><translation>الرقم</translation></message>
    <message><source>Client</source><translation>المتعامل</translation></message>
    <message><source>Date</source><translation>التاريخ</translation></message>
    <message><source>Montant</source><translation>المبلغ</translation></message>
    <message><source>Remarque</source><translation>تعليق</translation></message>
    <message><source>Observation</source><translation>الملاحظة</translation></message>
    <message><source>Mode. Paiement</source><translation>نمط التسديد</translation></message>
    <message><source>Num Piece</source><translation>رقم الوثيقة</translation></message>
    <message><source>Nouveau Client</source><translation>متعامل جديد</translation></message>
    <message><source>Modifer un Client</source><translation>تعديل متعامل</translation></message>
    <message><source>Supprimer Un Client</source><translation>حذف متعامل</translation></message>
    <message><source>Supprimer un Crédit</source><translation>حذف دين</translation></message>
    <message><source>Supprimer un Versement</source><translation>حذف تسديد</translation></message>
    <message><source>Gestion des Utilisateurs</source><translation>تسيير المستخدمين</translation></message>
    <message><source>Actions</source><translation>سجل العمليات</translation></message>
    <message><source>Bibliothèque</source><translation>المكتبة</translation></message>
    <message><source>Observations de Versement</source><translation>ملاحظات التسديد</translation></message>
    <message><source>Observations de Crédit</source><translation>ملاحظات الدين</translation></message>
    <message><source>Statistiques</source><translation>الإحصائيات</translation></message>
    <message><source>Importer des tiers…</source><translation>استيراد المتعاملين…</translation></message>
    <message><source>Entreprise</source><translation>المؤسسة</translation></message>
    <message><source>Ticket de Caisse ( 6 cm )</source><translation>تذكرة الصندوق ( 6 سم )</translation></message>
    <message><source>Ticket de Caisse ( 8 cm )</source><translation>تذكرة الصندوق ( 8 سم )</translation></message>
    <message><source>Bon de Crédit A6</source><translation>وصل دين A6</translation></message>
    <message><source>Bon de Crédit A5</source><translation>وصل دين A5</translation></message>
    <message><source>Bon de Versement A6</source><translation>وصل تسديد A6</translation></message>
    <message><source>Bon de Versement A5</source><translation>وصل تسديد A5</translation></message>
    <message><source>Max crédit dépassé</source><translation>تجاوز الحد الأقصى للدين</translation></message>
    <message><source>Délai dépassé</source><translation>تجاوز آخر أجل</translation></message>
    <message><source>Relancé le %1</source><translation>تم التذكير في %1</translation></message>
    <message><source>Le client « %1 » a été supprimé sur un autre poste.</source><translation>تم حذف المتعامل « %1 » من جهاز آخر.</translation></message>
</context>
</TS>
